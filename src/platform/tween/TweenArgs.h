#pragma once
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/tween/Easing.h"

namespace fz {

// A table of named arguments for the named-argument tweens (RunningTween), in the order given:
//   TweenArgs{{"x", 2.0f}, {"time", 1.5f}, {"easetype", 21}, {"looptype", 2}, {"islocal", true}}
// Keys: "x", "y", "z" (the values to reach on that axis; an axis not given keeps its value),
// "time" (seconds of one pass, default 1), "delay" (seconds before each pass, default 0),
// "easetype" (curve number 0..32 or name, default linear), "looptype" (0..3 or name, default
// none), "islocal" (bool: parent's coordinates instead of world ones; default false).
using TweenArgValue = std::variant<float, int, bool, std::string>;
struct TweenArg {
  std::string key;
  TweenArgValue value;
};
using TweenArgs = std::vector<TweenArg>;

// What happens after a pass.
enum class LoopType : int {
  None = 0,      // one pass; then the tween ends and its component goes away
  Loop = 1,      // each pass starts again from the start values
  PingPong = 2,  // passes run alternately forwards and backwards
  ToAndFro = 3,  // accepted, but it does not repeat: it stops after one pass
};
constexpr int kLoopTypeCount = 4;
std::optional<LoopType> loopTypeFromNumber(int number);
std::vector<std::pair<LoopType, std::string>> fzEnumNames(LoopType*);

// A table once checked.
struct TweenArgSettings {
  std::optional<float> x, y, z;
  float time = 1.0f;
  float delay = 0.0f;
  Ease ease = Ease::Linear;
  LoopType loop = LoopType::None;
  bool local = false;

  // The settings, or nothing with `problem` saying which key is wrong and why.
  static std::optional<TweenArgSettings> read(const TweenArgs& args, std::string& problem);
};

}  // namespace fz
