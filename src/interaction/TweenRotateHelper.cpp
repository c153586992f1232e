/*
 * Launches one rotation tween on the component's own object at Start, built from the values
 * registered as fields here. The tween is not kept, so this class has no means of stopping it
 * later, and each further PlayTween() call launches another.
 */
#include "interaction/TweenRotateHelper.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/RunningTween.h"

namespace fizzy {

std::vector<std::pair<TweenRotateHelper::ToTransform, std::string>> fzEnumNames(
    TweenRotateHelper::ToTransform*) {
  // These strings are the enum's names in text form; each must stay paired with its own value.
  return {{TweenRotateHelper::ToTransform::RotateTo, "RotateTo"},
          {TweenRotateHelper::ToTransform::RotateFrom, "RotateFrom"}};
}

FZ_REGISTER(TweenRotateHelper) {
  t.field("EaseType", &TweenRotateHelper::EaseType)
      .field("loopType", &TweenRotateHelper::loopType)
      .field("toTransform", &TweenRotateHelper::toTransform)
      .field("EndingRotation", &TweenRotateHelper::EndingRotation)
      .field("time", &TweenRotateHelper::time)
      .field("delay", &TweenRotateHelper::delay)
      .method("PlayTween", &TweenRotateHelper::PlayTween);
}

void TweenRotateHelper::Start() {
  PlayTween();
}

// No "islocal": the library's default, world angles.
void TweenRotateHelper::PlayTween() {
  const fz::TweenArgs args{{"x", EndingRotation.x},
                           {"y", EndingRotation.y},
                           {"z", EndingRotation.z},
                           {"time", time},
                           {"easetype", static_cast<int>(EaseType)},
                           {"delay", delay},
                           {"looptype", static_cast<int>(loopType)}};
  // Both calls take the same arguments; only the direction differs. With an ending z of 90 and an
  // object at 0, RotateTo turns 0 to 90, RotateFrom 90 to 0.
  if (toTransform == ToTransform::RotateFrom)
    fz::RunningTween::rotateFrom(gameObject(), args);
  else
    fz::RunningTween::rotateTo(gameObject(), args);
}

}  // namespace fizzy
