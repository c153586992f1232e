#include "platform/tween/Easing.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace fz {
namespace {

using tweeny::easing;

constexpr float kPi = std::numbers::pi_v<float>;

// Overshoots the end, swings back and settles on it: a sine whose frequency rises as the
// fraction grows, damped by (1 - t)^2.2, on top of the straight line, scaled so that it starts
// quick and ends at exactly 1.
float spring(float t) {
  const float wave = std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f);
  return (wave + t) * (1.0f + 1.2f * (1.0f - t));
}

// A shake about the start: a sine of period 0.3 damped by 2^(-10 t). Its value at the end is a
// hair off zero, so the end is pinned to the start again by ease().
float punch(float t) {
  const float period = 0.3f;
  return std::pow(2.0f, -10.0f * t) * std::sin(t * 2.0f * kPi / period);
}

// The Penner curves come from tweeny, run over 0..1.
template <class Curve>
float penner(const Curve& curve, float t) {
  return curve.run(t, 0.0f, 1.0f);
}

float curveValue(Ease curve, float t) {
  switch (curve) {
    case Ease::InQuad:
      return penner(easing::quadraticIn, t);
    case Ease::OutQuad:
      return penner(easing::quadraticOut, t);
    case Ease::InOutQuad:
      return penner(easing::quadraticInOut, t);
    case Ease::InCubic:
      return penner(easing::cubicIn, t);
    case Ease::OutCubic:
      return penner(easing::cubicOut, t);
    case Ease::InOutCubic:
      return penner(easing::cubicInOut, t);
    case Ease::InQuart:
      return penner(easing::quarticIn, t);
    case Ease::OutQuart:
      return penner(easing::quarticOut, t);
    case Ease::InOutQuart:
      return penner(easing::quarticInOut, t);
    case Ease::InQuint:
      return penner(easing::quinticIn, t);
    case Ease::OutQuint:
      return penner(easing::quinticOut, t);
    case Ease::InOutQuint:
      return penner(easing::quinticInOut, t);
    case Ease::InSine:
      return penner(easing::sinusoidalIn, t);
    case Ease::OutSine:
      return penner(easing::sinusoidalOut, t);
    case Ease::InOutSine:
      return penner(easing::sinusoidalInOut, t);
    case Ease::InExpo:
      return penner(easing::exponentialIn, t);
    case Ease::OutExpo:
      return penner(easing::exponentialOut, t);
    case Ease::InOutExpo:
      return penner(easing::exponentialInOut, t);
    case Ease::InCirc:
      return penner(easing::circularIn, t);
    case Ease::OutCirc:
      return penner(easing::circularOut, t);
    case Ease::InOutCirc:
      return penner(easing::circularInOut, t);
    case Ease::Linear:
      return t;
    case Ease::Spring:
      return spring(t);
    case Ease::InBounce:
      return penner(easing::bounceIn, t);
    case Ease::OutBounce:
      return penner(easing::bounceOut, t);
    case Ease::InOutBounce:
      return penner(easing::bounceInOut, t);
    case Ease::InBack:
      return penner(easing::backIn, t);
    case Ease::OutBack:
      return penner(easing::backOut, t);
    case Ease::InOutBack:
      return penner(easing::backInOut, t);
    case Ease::InElastic:
      return penner(easing::elasticIn, t);
    case Ease::OutElastic:
      return penner(easing::elasticOut, t);
    case Ease::InOutElastic:
      return penner(easing::elasticInOut, t);
    case Ease::Punch:
      return punch(t);
  }
  return t;
}

constexpr std::array<const char*, kEaseCount> kNames = {
    "inQuad",     "outQuad",      "inOutQuad",  "inCubic", "outCubic",  "inOutCubic",
    "inQuart",    "outQuart",     "inOutQuart", "inQuint", "outQuint",  "inOutQuint",
    "inSine",     "outSine",      "inOutSine",  "inExpo",  "outExpo",   "inOutExpo",
    "inCirc",     "outCirc",      "inOutCirc",  "linear",  "spring",    "inBounce",
    "outBounce",  "inOutBounce",  "inBack",     "outBack", "inOutBack", "inElastic",
    "outElastic", "inOutElastic", "punch"};

}  // namespace

// The ends are pinned, not computed: the expo curves miss them by 2^-10 and float rounding can
// miss them by an ulp, yet a tween must land exactly on its end value (and a punch exactly back
// on its start).
float ease(Ease curve, float t) {
  const float rest = curve == Ease::Punch ? 0.0f : 1.0f;
  if (!(t > 0.0f)) return 0.0f;  // also NaN
  if (t >= 1.0f) return rest;
  return curveValue(curve, t);
}

std::optional<Ease> easeFromNumber(int number) {
  if (number < 0 || number >= kEaseCount) return std::nullopt;
  return static_cast<Ease>(number);
}

const char* easeName(Ease curve) {
  const int number = static_cast<int>(curve);
  return number >= 0 && number < kEaseCount ? kNames[number] : "?";
}

std::optional<Ease> easeFromName(const std::string& name) {
  const auto* it = std::find(kNames.begin(), kNames.end(), name);
  if (it == kNames.end()) return std::nullopt;
  return static_cast<Ease>(it - kNames.begin());
}

std::vector<std::pair<Ease, std::string>> fzEnumNames(Ease*) {
  std::vector<std::pair<Ease, std::string>> names;
  for (int i = 0; i < kEaseCount; ++i) names.emplace_back(static_cast<Ease>(i), kNames[i]);
  return names;
}

}  // namespace fz
