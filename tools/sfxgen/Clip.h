#pragma once
#include <cstddef>
#include <vector>

namespace fz::sfxgen {

// What happens to a voice that runs past the end of a clip: it is cut off, or its tail wraps
// around to the start (how a looping track lets its last notes ring into its first bar).
enum class Edge { Cut, Wrap };

// One mono clip at the game's mixing rate, as floats in [-1, 1] once mastered.
class Clip {
 public:
  static constexpr int kSampleRate = 44100;

  static std::size_t samplesFor(double seconds);

  explicit Clip(double seconds);
  explicit Clip(std::vector<float> samples);

  std::size_t size() const { return samples_.size(); }
  double seconds() const { return static_cast<double>(size()) / kSampleRate; }
  const std::vector<float>& samples() const { return samples_; }
  float operator[](std::size_t index) const { return samples_[index]; }

  // Adds `value` at `index`; past the end it is dropped or wrapped, as `edge` says.
  void mix(std::size_t index, float value, Edge edge);

  float peak() const;
  double mean() const;

  // Gentle saturation for weight on booms; keeps the sign and the zero crossings.
  void saturate(double drive);
  // Second-order high-pass. A periodic clip is filtered as if it had been playing round and
  // round already, so that its wrap stays seamless.
  void highPass(double cutoffHz, bool periodic);
  // Takes out any offset. With tapers, the offset is removed in the shape of the edge fades, so
  // edges that fadeEdges() made silent stay exactly silent.
  void removeMean(double taperInSeconds = 0.0, double taperOutSeconds = 0.0);
  // Raised-cosine fades so that a one-shot starts and stops at silence.
  void fadeEdges(double fadeInSeconds, double fadeOutSeconds);
  // Scales the clip so that its loudest sample sits at `peakDbfs`.
  void normalise(double peakDbfs);
  // Scales the clip so that its sounding part's RMS is `rmsDbfs` (Loudness::level).
  void level(double rmsDbfs);

  // Turns a render that runs on past `loopSamples` into a seamless loop of exactly that length:
  // the overhang is cross-faded (equal power) into the start, so the last sample of the loop is
  // followed by the very sample that came after it in the render.
  Clip foldIntoLoop(std::size_t loopSamples) const;

 private:
  std::vector<float> samples_;
};

}  // namespace fz::sfxgen
