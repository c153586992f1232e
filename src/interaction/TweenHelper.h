#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Easing.h"
#include "platform/tween/RunningTween.h"
#include "platform/tween/TweenArgs.h"

namespace fizzy {

// What a tween helper animates: the part of the transform, and the names the scene gives it.
struct TweenMotion {
  const char* toName;    // the scene's names of ToTransform's two values
  const char* fromName;  //
  const char* endField;  // the scene's name of the values to reach
  int axes;              // 3: "x", "y" and "z"; 2: "x" and "y" (z keeps its value)
  fz::RunningTween* (*to)(fz::GameObject&, const fz::TweenArgs&);
  fz::RunningTween* (*from)(fz::GameObject&, const fz::TweenArgs&);
};

// An idle animation of one part of an object's transform: when the component starts it launches
// one named-argument tween of its own object, which then runs on in the object's RunningTween
// component (the idle-animation tween component) whatever happens to the helper.
template <const TweenMotion& kMotion>
class TweenHelper : public fz::Component {
 public:
  // Tween to the end values, or jump to them and tween back to where the object was.
  enum class ToTransform { To = 0, From = 1 };

  fz::Ease EaseType = fz::Ease::Linear;
  fz::LoopType loopType = fz::LoopType::None;
  ToTransform toTransform = ToTransform::To;
  fz::Vec3 end{0, 0, 0};  // the values to reach, the scene's kMotion.endField
  float time = 1.0f;
  float delay = 0.0f;

  void Start() override { PlayTween(); }

  // The motion's axes, then the library's other keys, in its order.
  void PlayTween() {
    fz::TweenArgs args{{"x", end.x}, {"y", end.y}};
    if (kMotion.axes == 3) args.push_back({"z", end.z});
    args.insert(args.end(), {{"time", time},
                             {"easetype", static_cast<int>(EaseType)},
                             {"delay", delay},
                             {"looptype", static_cast<int>(loopType)}});
    (toTransform == ToTransform::From ? kMotion.from : kMotion.to)(gameObject(), args);
  }

  friend std::vector<std::pair<ToTransform, std::string>> fzEnumNames(ToTransform*) {
    return {{ToTransform::To, kMotion.toName}, {ToTransform::From, kMotion.fromName}};
  }

  static void describe(fz::TypeBuilder<TweenHelper>& t) {
    t.field("EaseType", &TweenHelper::EaseType)
        .field("loopType", &TweenHelper::loopType)
        .field("toTransform", &TweenHelper::toTransform)
        .field(kMotion.endField, &TweenHelper::end)
        .field("time", &TweenHelper::time)
        .field("delay", &TweenHelper::delay)
        .method("PlayTween", &TweenHelper::PlayTween);
  }
};

// clang-format off
// An object's angles (a stirred beaker, a wobbling torch). No "islocal": the library's default,
// world angles.
inline constexpr TweenMotion kTurning{"RotateTo", "RotateFrom", "EndingRotation", 3,
                                      &fz::RunningTween::rotateTo, &fz::RunningTween::rotateFrom};
// An object's scale (an item that pulses until it is used).
inline constexpr TweenMotion kScaling{"ScaleTo", "ScaleFrom", "EndPoint", 2,
                                      &fz::RunningTween::scaleTo, &fz::RunningTween::scaleFrom};
// clang-format on

using TweenRotateHelper = TweenHelper<kTurning>;
using TweenScaleHelper = TweenHelper<kScaling>;

}  // namespace fizzy
