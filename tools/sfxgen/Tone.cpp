/*
 * Renders a tone sample by sample: the pitch curve and vibrato give a frequency, each partial adds
 * a sine from its own running phase, and gain and envelope scale the sum before it is mixed into
 * the clip.
 */
#include "sfxgen/Tone.h"

#include <cmath>
#include <vector>

#include "sfxgen/SineTable.h"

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

  std::vector<double> phases(tone.partials.size(), 0.0);  // in turns, kept within [0, 1)
  for (std::size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) * step;
    // 1200 cents make an octave, so a depth of 9 swings the pitch by about 0.5 % each way.
    const double vibrato =
        tone.vibratoCents == 0.0
            ? 1.0
            : std::exp2(tone.vibratoCents / 1200.0 * SineTable::at(tone.vibratoHz * t));
    const double hz = tone.hz(t) * vibrato;
    double value = 0.0;
    for (std::size_t p = 0; p < levels.size(); ++p) {
      const double partialHz = hz * tone.partials[p].ratio;
      // A partial over the limit is silent, but its level and phase still advance, so it returns
      // in step if the pitch falls.
      if (partialHz < nyquist) value += levels[p] * SineTable::at(phases[p]);
      levels[p] *= fallPerSample[p];
      // Adding up steps keeps the sine continuous while the pitch moves; frequency times t would
      // jump.
      phases[p] += partialHz * step;
      if (phases[p] >= 1.0) phases[p] -= std::floor(phases[p]);
    }
    clip.mix(start + i, static_cast<float>(value * tone.gain * tone.envelope.at(t)), edge);
  }
}

}  // namespace fz::sfxgen
