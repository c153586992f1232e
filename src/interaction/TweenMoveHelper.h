#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/tween/Easing.h"
#include "platform/tween/RunningTween.h"
#include "platform/tween/TweenArgs.h"

namespace fizzy {

// An idle animation of an object's position: when the component starts it launches one
// named-argument move of its own object, which then runs in the object's RunningTween
// component (the idle-animation tween component) whatever happens to the helper.
class TweenMoveHelper : public fz::Component {
 public:
  // Move to the end point, or jump to it and move back to where the object was.
  enum class ToTransform { MoveTo = 0, MoveFrom = 1 };

  fz::Ease EaseType = fz::Ease::Linear;
  fz::LoopType loopType = fz::LoopType::None;
  ToTransform toTransform = ToTransform::MoveTo;
  fz::Vec3 EndPoint{0, 0, 0};  // x and y; z is not used
  float time = 1.0f;
  float delay = 0.0f;
  bool playOnce = false;  // play the move once (PlayTweenForOnce) instead of the looping tween
  bool islocal = false;   // EndPoint in the parent's coordinates instead of world ones

  void Start() override;
  void PlayTween();
  // The move once, without looping, and then a move on to where the object stands then.
  void PlayTweenForOnce();

 private:
  fz::TweenArgs passArgs(float x, float y) const;
  fz::RunningTween* launch(const fz::TweenArgs& args);
  fz::Vec3 position() const;  // in the coordinates the move uses
  void afterFirstPass();

  fz::Handle<fz::RunningTween> firstPass_;
  fz::Vec3 firstPassEnd_;
};

std::vector<std::pair<TweenMoveHelper::ToTransform, std::string>> fzEnumNames(
    TweenMoveHelper::ToTransform*);

}  // namespace fizzy
