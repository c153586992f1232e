#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fz {

// The easing curves of both tween libraries. The numbers are the ones the idle helpers store
// and the named-argument tweens take as "easetype"; never renumber them.
enum class Ease : int {
  InQuad = 0,
  OutQuad = 1,
  InOutQuad = 2,
  InCubic = 3,
  OutCubic = 4,
  InOutCubic = 5,
  InQuart = 6,
  OutQuart = 7,
  InOutQuart = 8,
  InQuint = 9,
  OutQuint = 10,
  InOutQuint = 11,
  InSine = 12,
  OutSine = 13,
  InOutSine = 14,
  InExpo = 15,
  OutExpo = 16,
  InOutExpo = 17,
  InCirc = 18,
  OutCirc = 19,
  InOutCirc = 20,
  Linear = 21,
  Spring = 22,
  InBounce = 23,
  OutBounce = 24,
  InOutBounce = 25,
  InBack = 26,
  OutBack = 27,
  InOutBack = 28,
  InElastic = 29,
  OutElastic = 30,
  InOutElastic = 31,
  Punch = 32,
};
constexpr int kEaseCount = 33;

// How far along a tween's value is at time fraction t (clamped into 0..1): 0 is the start value,
// 1 the end value; back, elastic and spring go past the ends on the way. Every curve returns
// exactly 0 at t = 0 and exactly 1 at t = 1, except Punch, a shake about the start that returns
// exactly 0 at both ends (its amplitude is the distance to the end value).
float ease(Ease curve, float t);

// The curve stored under a number, or nothing for a number outside 0..32.
std::optional<Ease> easeFromNumber(int number);
// "inQuad", "linear", "punch", ... (also the names scene files use for an Ease field).
const char* easeName(Ease curve);
std::optional<Ease> easeFromName(const std::string& name);
std::vector<std::pair<Ease, std::string>> fzEnumNames(Ease*);

}  // namespace fz
