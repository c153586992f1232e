#include "sfxgen/Noise.h"

namespace fz::sfxgen {

namespace {
// Sweeps re-tune the filter this often; finer steps cost time and sound the same.
constexpr std::size_t kRetuneEvery = 16;
}  // namespace

void addNoise(Clip& clip, Random& random, double startSeconds, const Noise& noise, Edge edge) {
  const std::size_t start = Clip::samplesFor(startSeconds);
  const std::size_t length = Clip::samplesFor(noise.envelope.length);
  const double step = 1.0 / Clip::kSampleRate;
  Biquad filter;
  for (std::size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) * step;
    if (i % kRetuneEvery == 0) filter.tune(noise.shape, noise.hz(t), noise.q);
    const float filtered = filter.process(static_cast<float>(random.bipolar()));
    const double gain = noise.gain * noise.level(t) * noise.envelope.at(t);
    clip.mix(start + i, static_cast<float>(filtered * gain), edge);
  }
}

}  // namespace fz::sfxgen
