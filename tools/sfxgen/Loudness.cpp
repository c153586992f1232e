/*
 * Measures how loud a run of samples is and scales it to a wanted level. The peak drives all of
 * it: it sets the floor that trims the quiet ends before the RMS is taken, the two thresholds of
 * the attack time, and the limit on the gain. Silent input gets a fixed answer from both
 * measurements and is left unscaled.
 */
#include "sfxgen/Loudness.h"

#include <algorithm>
#include <cmath>

namespace fz::sfxgen {

namespace {
constexpr double kSoundingFloor = 0.01;  // 40 dB under the peak
constexpr double kSilenceDbfs = -200.0;

double peakOf(std::span<const float> samples) {
  double peak = 0.0;
  for (float s : samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
  return peak;
}

double toDb(double amplitude) {
  return amplitude > 0.0 ? 20.0 * std::log10(amplitude) : kSilenceDbfs;
}

// The index of the first sample at `fraction` of the peak or above, from `from` on.
std::size_t firstReaching(std::span<const float> samples, double threshold, std::size_t from) {
  for (std::size_t i = from; i < samples.size(); ++i)
    if (std::fabs(samples[i]) >= threshold) return i;
  return samples.size();
}
}  // namespace

double Loudness::soundingRmsDbfs(std::span<const float> samples) {
  const double floor = peakOf(samples) * kSoundingFloor;
  // An empty or all-zero span stops here, before size() - 1 could wrap around.
  if (floor <= 0.0) return kSilenceDbfs;
  const std::size_t first = firstReaching(samples, floor, 0);
  std::size_t last = samples.size() - 1;
  while (last > first && std::fabs(samples[last]) < floor) --last;
  double sum = 0.0;
  for (std::size_t i = first; i <= last; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return toDb(std::sqrt(sum / static_cast<double>(last - first + 1)));
}

double Loudness::attackSeconds(std::span<const float> samples, int sampleRate) {
  const double peak = peakOf(samples);
  if (peak <= 0.0) return 0.0;
  const std::size_t start = firstReaching(samples, 0.1 * peak, 0);
  // A clip whose first sample is already at 90 % of the peak gives 0.
  const std::size_t top = firstReaching(samples, 0.9 * peak, start);
  return static_cast<double>(top - start) / sampleRate;
}

double Loudness::level(std::vector<float>& samples, double rmsDbfs, double ceilingDbfs) {
  const double now = soundingRmsDbfs(samples);
  const double peak = peakOf(samples);
  if (peak <= 0.0) return now;
  // The smaller gain wins: at -30 dB RMS with a -5 dB peak, a target of -23 asks for +7 but a
  // ceiling of -1 allows only +4, so -26 is returned.
  const double gainDb = std::min(rmsDbfs - now, ceilingDbfs - toDb(peak));
  const auto gain = static_cast<float>(std::pow(10.0, gainDb / 20.0));
  for (float& s : samples) s *= gain;
  return now + gainDb;
}

}  // namespace fz::sfxgen
