#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/tween/Easing.h"

namespace fz {
namespace {

// "Exact" ends: the value at t = 0 is the float 0 and at t = 1 the float 1, bit for bit, so a
// tween lands on its end value; Punch, a shake about the start, is 0 at both ends. Times past
// either end clamp to it.
TEST(EasingTest, EveryCurveStartsAndEndsExactly) {
  for (int n = 0; n < kEaseCount; ++n) {
    const Ease curve = *easeFromNumber(n);
    const float rest = curve == Ease::Punch ? 0.0f : 1.0f;
    SCOPED_TRACE(easeName(curve));
    EXPECT_EQ(ease(curve, 0.0f), 0.0f);
    EXPECT_EQ(ease(curve, 1.0f), rest);
    EXPECT_EQ(ease(curve, -0.5f), 0.0f);
    EXPECT_EQ(ease(curve, 3.0f), rest);
  }
}

struct MidPoint {
  Ease curve;
  float t;
  float expected;  // worked out from the curve's formula by hand
  friend void PrintTo(const MidPoint& p, std::ostream* os) {
    *os << easeName(p.curve) << "(" << p.t << ")";
  }
};

class EasingMidPointTest : public testing::TestWithParam<MidPoint> {};

TEST_P(EasingMidPointTest, MatchesTheFormula) {
  const MidPoint& p = GetParam();
  EXPECT_NEAR(ease(p.curve, p.t), p.expected, 2e-6) << easeName(p.curve) << " at " << p.t;
}

INSTANTIATE_TEST_SUITE_P(
    Families, EasingMidPointTest,
    testing::Values(
        MidPoint{Ease::Linear, 0.3f, 0.3f}, MidPoint{Ease::InQuad, 0.5f, 0.25f},
        MidPoint{Ease::OutQuad, 0.5f, 0.75f}, MidPoint{Ease::InOutQuad, 0.25f, 0.125f},
        MidPoint{Ease::InOutQuad, 0.75f, 0.875f}, MidPoint{Ease::InCubic, 0.5f, 0.125f},
        MidPoint{Ease::OutCubic, 0.5f, 0.875f},
        MidPoint{Ease::InOutCubic, 0.25f, 0.0625f},  // 4 t^3
        MidPoint{Ease::InQuart, 0.5f, 0.0625f}, MidPoint{Ease::OutQuart, 0.5f, 0.9375f},
        MidPoint{Ease::InOutQuart, 0.25f, 0.03125f},  // 8 t^4
        MidPoint{Ease::InQuint, 0.5f, 0.03125f}, MidPoint{Ease::OutQuint, 0.5f, 0.96875f},
        MidPoint{Ease::InOutQuint, 0.25f, 0.015625f},   // 16 t^5
        MidPoint{Ease::InSine, 0.5f, 0.29289322f},      // 1 - cos(pi/4)
        MidPoint{Ease::OutSine, 0.5f, 0.70710678f},     // sin(pi/4)
        MidPoint{Ease::InOutSine, 0.25f, 0.14644661f},  // (1 - cos(pi/4)) / 2
        MidPoint{Ease::InExpo, 0.5f, 0.03125f},         // 2^-5
        MidPoint{Ease::OutExpo, 0.5f, 0.96875f},        // 1 - 2^-5
        MidPoint{Ease::InOutExpo, 0.25f, 0.015625f}, MidPoint{Ease::InOutExpo, 0.75f, 0.984375f},
        MidPoint{Ease::InCirc, 0.5f, 0.13397460f},       // 1 - sqrt(3/4)
        MidPoint{Ease::OutCirc, 0.5f, 0.86602540f},      // sqrt(3/4)
        MidPoint{Ease::InOutCirc, 0.25f, 0.06698730f},   // (1 - sqrt(3/4)) / 2
        MidPoint{Ease::OutBounce, 0.2f, 0.3025f},        // first arc: 7.5625 t^2
        MidPoint{Ease::OutBounce, 0.5f, 0.765625f},      // second arc
        MidPoint{Ease::InBounce, 0.5f, 0.234375f},       // 1 - out(0.5)
        MidPoint{Ease::InOutBounce, 0.25f, 0.1171875f},  // in(0.5) / 2
        MidPoint{Ease::InBack, 0.5f, -0.0876975f},       // t^2 ((s+1) t - s), s = 1.70158
        MidPoint{Ease::OutBack, 0.5f, 1.0876975f},
        MidPoint{Ease::InOutBack, 0.25f, -0.09968184f},  // s = 1.70158 * 1.525
        MidPoint{Ease::InElastic, 0.5f, -0.015625f},     // -2^-5 sin(-pi/6 - 4 pi)
        MidPoint{Ease::OutElastic, 0.5f, 1.015625f},
        MidPoint{Ease::InOutElastic, 0.25f, 0.01196944f},  // period 0.45
        MidPoint{Ease::Spring, 0.25f, 0.66333671f}, MidPoint{Ease::Spring, 0.5f, 1.05101580f},
        MidPoint{Ease::Punch, 0.25f, -0.15309311f},  // 2^-2.5 sin(5 pi / 3)
        MidPoint{Ease::Punch, 0.5f, -0.02706329f}));

// Spring goes past the end and settles on it; punch swings both ways about the start and dies
// down towards it.
TEST(EasingTest, SpringOvershootsAndPunchShakesAboutTheStart) {
  float springPeak = 0, punchLow = 0, punchHigh = 0, punchLate = 0;
  for (int i = 1; i < 1000; ++i) {
    const float t = i / 1000.0f;
    springPeak = std::max(springPeak, ease(Ease::Spring, t));
    const float p = ease(Ease::Punch, t);
    punchLow = std::min(punchLow, p);
    punchHigh = std::max(punchHigh, p);
    if (t > 0.9f) punchLate = std::max(punchLate, std::fabs(p));
  }
  EXPECT_GT(springPeak, 1.05f);
  EXPECT_NEAR(ease(Ease::Spring, 0.999f), 1.0f, 0.01f);
  EXPECT_GT(punchHigh, 0.5f);
  EXPECT_LT(punchLow, -0.1f);
  EXPECT_LT(punchLate, 0.005f);
}

TEST(EasingTest, NumbersAndNamesMapBothWays) {
  EXPECT_EQ(easeFromNumber(21), Ease::Linear);
  EXPECT_EQ(easeFromNumber(28), Ease::InOutBack);
  EXPECT_EQ(easeFromNumber(32), Ease::Punch);
  EXPECT_FALSE(easeFromNumber(-1));
  EXPECT_FALSE(easeFromNumber(33));
  for (int n = 0; n < kEaseCount; ++n)
    EXPECT_EQ(easeFromName(easeName(*easeFromNumber(n))), easeFromNumber(n));
  EXPECT_FALSE(easeFromName("easeOutQuad"));
}

}  // namespace
}  // namespace fz
