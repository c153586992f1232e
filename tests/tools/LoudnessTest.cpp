// The measure every clip's level and attack is held to: the sounding part's RMS and the rise from
// 10 % to 90 % of the peak, and the levelling that sets a clip to a loudness.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "sfxgen/Loudness.h"

namespace fz::sfxgen {
namespace {

constexpr int kRate = 1000;  // one sample a millisecond keeps the cases readable

// `lead` ms of silence, a tone of `amplitude` that rises linearly over `rise` ms and holds for
// `hold` ms, then `tail` ms of silence.
std::vector<float> shape(int lead, double amplitude, int rise, int hold, int tail) {
  std::vector<float> samples(static_cast<std::size_t>(lead), 0.0f);
  for (int i = 0; i < rise + hold; ++i) {
    const double envelope = i < rise ? static_cast<double>(i + 1) / rise : 1.0;
    const double sign = i % 2 == 0 ? 1.0 : -1.0;  // a square tone: its RMS is its amplitude
    samples.push_back(static_cast<float>(amplitude * envelope * sign));
  }
  samples.insert(samples.end(), static_cast<std::size_t>(tail), 0.0f);
  return samples;
}

struct Case {
  const char* what;
  std::vector<float> samples;
  double rmsDbfs;
  double attackSeconds;
};

TEST(Loudness, MeasuresTheSoundingPartAndTheRise) {
  const double half = 20.0 * std::log10(0.5);
  const Case cases[] = {
      {"silence around the sound does not make it quieter", shape(500, 0.5, 1, 500, 900), half,
       0.0},
      {"a sudden start has no attack", shape(0, 0.5, 1, 1000, 0), half, 0.0},
      // 10 % is reached at sample 10 of 100, 90 % at sample 90.
      {"a linear rise of 100 ms", shape(20, 1.0, 100, 2000, 20), -0.14, 0.080},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Loudness::soundingRmsDbfs(c.samples), c.rmsDbfs, 0.05) << c.what;
    EXPECT_NEAR(Loudness::attackSeconds(c.samples, kRate), c.attackSeconds, 0.0011) << c.what;
  }
  EXPECT_LT(Loudness::soundingRmsDbfs(std::vector<float>(100, 0.0f)), -150.0) << "silence";
}

TEST(Loudness, LevelsToTheAskedRmsUnlessThePeakWouldPassTheCeiling) {
  std::vector<float> steady = shape(100, 0.5, 1, 400, 100);
  EXPECT_NEAR(Loudness::level(steady, -20.0), -20.0, 1e-6);
  EXPECT_NEAR(Loudness::soundingRmsDbfs(steady), -20.0, 1e-3);

  // A single loud crack in quiet sound: raising the quiet part to -10 would push the crack past
  // -1 dBFS, so the level stops where the crack meets the ceiling.
  std::vector<float> crack = shape(0, 0.01, 1, 1000, 0);
  crack[500] = 0.5f;
  const double reached = Loudness::level(crack, -10.0);
  EXPECT_LT(reached, -10.0);
  float peak = 0;
  for (float s : crack) peak = std::max(peak, std::fabs(s));
  EXPECT_NEAR(20.0 * std::log10(peak), Loudness::kCeilingDbfs, 1e-3);
  EXPECT_NEAR(Loudness::soundingRmsDbfs(crack), reached, 1e-3);
}

}  // namespace
}  // namespace fz::sfxgen
