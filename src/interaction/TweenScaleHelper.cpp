/*
 * Launches one scale tween on the component's own object at Start, using the registered field
 * values. The returned tween is dropped, so changing a field afterwards only affects a later
 * PlayTween() call.
 */
#include "interaction/TweenScaleHelper.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/RunningTween.h"

namespace fizzy {

std::vector<std::pair<TweenScaleHelper::ToTransform, std::string>> fzEnumNames(
    TweenScaleHelper::ToTransform*) {
  return {{TweenScaleHelper::ToTransform::ScaleTo, "ScaleTo"},
          {TweenScaleHelper::ToTransform::ScaleFrom, "ScaleFrom"}};
}

FZ_REGISTER(TweenScaleHelper) {
  // EndPoint registers as a whole vector, though PlayTween() reads only its x and y.
  t.field("EaseType", &TweenScaleHelper::EaseType)
      .field("loopType", &TweenScaleHelper::loopType)
      .field("toTransform", &TweenScaleHelper::toTransform)
      .field("EndPoint", &TweenScaleHelper::EndPoint)
      .field("time", &TweenScaleHelper::time)
      .field("delay", &TweenScaleHelper::delay)
      .method("PlayTween", &TweenScaleHelper::PlayTween);
}

void TweenScaleHelper::Start() {
  PlayTween();
}

// x and y only: the scale about z is left as it is.
void TweenScaleHelper::PlayTween() {
  const fz::TweenArgs args{{"x", EndPoint.x}, {"y", EndPoint.y},
                           {"time", time},    {"easetype", static_cast<int>(EaseType)},
                           {"delay", delay},  {"looptype", static_cast<int>(loopType)}};
  // The end scale is absolute, not a factor: with EndPoint.x at 2 and an object at 1, ScaleTo
  // grows it 1 to 2, ScaleFrom shrinks it 2 to 1.
  if (toTransform == ToTransform::ScaleFrom)
    fz::RunningTween::scaleFrom(gameObject(), args);
  else
    fz::RunningTween::scaleTo(gameObject(), args);
}

}  // namespace fizzy
