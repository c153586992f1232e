#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenArgs.h"

namespace fizzy {

// An idle animation of an object's scale (an item that pulses until it is used): when the
// component starts it launches one named-argument scale of its own object, which runs on in the
// object's RunningTween component.
class TweenScaleHelper : public fz::Component {
 public:
  // Scale to the end point, or jump to it and scale back.
  enum class ToTransform { ScaleTo = 0, ScaleFrom = 1 };

  fz::Ease EaseType = fz::Ease::Linear;
  fz::LoopType loopType = fz::LoopType::None;
  ToTransform toTransform = ToTransform::ScaleTo;
  fz::Vec3 EndPoint{0, 0, 0};  // x and y are the end scale; z is not used
  float time = 1.0f;
  float delay = 0.0f;

  void Start() override;
  void PlayTween();
};

std::vector<std::pair<TweenScaleHelper::ToTransform, std::string>> fzEnumNames(
    TweenScaleHelper::ToTransform*);

}  // namespace fizzy
