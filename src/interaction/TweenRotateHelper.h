#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenArgs.h"

namespace fizzy {

// An idle animation of an object's angles (a stirred beaker, a wobbling torch): when the
// component starts it launches one named-argument rotation of its own object, which runs on in
// the object's RunningTween component.
class TweenRotateHelper : public fz::Component {
 public:
  // Turn to the ending angles, or jump to them and turn back.
  enum class ToTransform { RotateTo = 0, RotateFrom = 1 };

  fz::Ease EaseType = fz::Ease::Linear;
  fz::LoopType loopType = fz::LoopType::None;
  ToTransform toTransform = ToTransform::RotateTo;
  fz::Vec3 EndingRotation{0, 0, 0};  // degrees about x, y and z
  float time = 1.0f;
  float delay = 0.0f;

  void Start() override;
  void PlayTween();
};

std::vector<std::pair<TweenRotateHelper::ToTransform, std::string>> fzEnumNames(
    TweenRotateHelper::ToTransform*);

}  // namespace fizzy
