#include "sfxgen/Tone.h"

#include <cmath>
#include <numbers>

namespace fz::sfxgen {

void addTone(Clip& clip, double startSeconds, const Tone& tone, Edge edge) {
  const std::size_t start = Clip::samplesFor(startSeconds);
  const std::size_t length = Clip::samplesFor(tone.envelope.length);
  const double step = 1.0 / Clip::kSampleRate;
  const double nyquist = 0.5 * Clip::kSampleRate;

  // Each partial's level falls by a fixed factor per sample; multiplying is far cheaper than
  // an exponential per sample and partial.
  std::vector<double> levels;
  std::vector<double> fallPerSample;
  for (const Partial& partial : tone.partials) {
    levels.push_back(partial.gain);
    fallPerSample.push_back(std::exp(-tone.brightnessDecay * (partial.ratio - 1.0) * step));
  }

  double phase = 0.0;  // in cycles of the fundamental; kept unwrapped so partials stay aligned
  for (std::size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) * step;
    const double vibrato = tone.vibratoCents == 0.0
                               ? 1.0
                               : std::exp2(tone.vibratoCents / 1200.0 *
                                           std::sin(2.0 * std::numbers::pi * tone.vibratoHz * t));
    const double hz = tone.hz(t) * vibrato;
    double value = 0.0;
    for (std::size_t p = 0; p < levels.size(); ++p) {
      const double ratio = tone.partials[p].ratio;
      if (hz * ratio < nyquist)
        value += levels[p] * std::sin(2.0 * std::numbers::pi * ratio * phase);
      levels[p] *= fallPerSample[p];
    }
    clip.mix(start + i, static_cast<float>(value * tone.gain * tone.envelope.at(t)), edge);
    phase += hz * step;
  }
}

}  // namespace fz::sfxgen
