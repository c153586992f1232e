/*
 * Holds one mono clip as a float buffer, which voices are added into with mix() and which the
 * other methods then shape in place. Levels and fades are worked out from the buffer as it stands,
 * so the order of the calls matters: a step that changes the gain after normalise() moves the peak
 * again. foldIntoLoop() alone leaves its clip untouched and returns a new one.
 */
#include "sfxgen/Clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "sfxgen/Biquad.h"
#include "sfxgen/Loudness.h"

namespace fz::sfxgen {

std::size_t Clip::samplesFor(double seconds) {
  return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kSampleRate));
}

Clip::Clip(double seconds) : samples_(samplesFor(seconds), 0.0f) {}

Clip::Clip(std::vector<float> samples) : samples_(std::move(samples)) {}

void Clip::mix(std::size_t index, float value, Edge edge) {
  if (index < size()) {
    samples_[index] += value;
  } else if (edge == Edge::Wrap && !samples_.empty()) {
    // The modulo wraps as often as needed: in a clip of 100 samples, index 250 lands on 50.
    samples_[index % size()] += value;
  }
}

float Clip::peak() const {
  float loudest = 0.0f;
  for (float sample : samples_) loudest = std::max(loudest, std::fabs(sample));
  return loudest;
}

double Clip::mean() const {
  if (samples_.empty()) return 0.0;
  double sum = 0.0;
  for (float sample : samples_) sum += sample;
  return sum / static_cast<double>(size());
}

void Clip::saturate(double drive) {
  // Dividing by tanh(drive) maps an input of 1 back to 1, so full scale stays full scale while
  // quieter samples are lifted.
  const double scale = 1.0 / std::tanh(drive);
  for (float& sample : samples_) sample = static_cast<float>(std::tanh(drive * sample) * scale);
}

void Clip::highPass(double cutoffHz, bool periodic) {
  Biquad filter;
  filter.tune(FilterShape::HighPass, cutoffHz, std::numbers::sqrt2 / 2.0);
  if (periodic) {
    // The output of this first round is thrown away; it only leaves the filter in the state it has
    // at the end of the loop, which the real pass then starts from.
    for (float sample : samples_) filter.process(sample);
  }
  for (float& sample : samples_) sample = filter.process(sample);
}

void Clip::removeMean(double taperInSeconds, double taperOutSeconds) {
  std::vector<float> shape(size(), 1.0f);
  Clip taper(std::move(shape));
  taper.fadeEdges(taperInSeconds, taperOutSeconds);
  double weight = 0.0;
  for (float sample : taper.samples_) weight += sample;
  // The weight is zero for an empty clip or one the fades silence entirely, and it is the divisor
  // below.
  if (weight <= 0.0) return;
  // Spreads the whole sum over the taper's weight, so the result still sums to zero. With 1000
  // samples, a mean of 0.1 and a weight of 800, the offset is 0.125, and 0.125 * 800 takes out the
  // full 100.
  const double offset = mean() * static_cast<double>(size()) / weight;
  for (std::size_t i = 0; i < size(); ++i) {
    samples_[i] -= static_cast<float>(offset * taper.samples_[i]);
  }
}

void Clip::fadeEdges(double fadeInSeconds, double fadeOutSeconds) {
  const std::size_t fadeIn = std::min(samplesFor(fadeInSeconds), size());
  const std::size_t fadeOut = std::min(samplesFor(fadeOutSeconds), size());
  auto raisedCosine = [](std::size_t step, std::size_t steps) {
    return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(step) /
                                                   static_cast<double>(steps)));
  };
  // Step 0 has a gain of exactly 0, so the first and last samples become silent. Where the two
  // fades overlap, their gains multiply.
  for (std::size_t i = 0; i < fadeIn; ++i) samples_[i] *= raisedCosine(i, fadeIn);
  for (std::size_t i = 0; i < fadeOut; ++i) samples_[size() - 1 - i] *= raisedCosine(i, fadeOut);
}

void Clip::normalise(double peakDbfs) {
  const float loudest = peak();
  // Silence has no peak to scale from, so it is left as it is.
  if (loudest <= 0.0f) return;
  const auto gain = static_cast<float>(std::pow(10.0, peakDbfs / 20.0) / loudest);
  for (float& sample : samples_) sample *= gain;
}

void Clip::level(double rmsDbfs) {
  Loudness::level(samples_, rmsDbfs);
}

Clip Clip::foldIntoLoop(std::size_t loopSamples) const {
  if (loopSamples == 0 || loopSamples >= size()) {
    throw std::invalid_argument("a loop needs a render that runs on past its loop length");
  }
  // An overhang longer than the loop is used only up to one loop length: 130 samples folded to 100
  // overlap by 30, 250 folded to 100 by 100.
  const std::size_t overlap = std::min(size() - loopSamples, loopSamples);
  std::vector<float> loop(samples_.begin(), samples_.begin() + static_cast<long>(loopSamples));
  for (std::size_t i = 0; i < overlap; ++i) {
    const double angle =
        std::numbers::pi / 2.0 * static_cast<double>(i) / static_cast<double>(overlap);
    loop[i] = static_cast<float>(samples_[loopSamples + i] * std::cos(angle) +
                                 samples_[i] * std::sin(angle));
  }
  return Clip(std::move(loop));
}

}  // namespace fz::sfxgen
