/*
 * Shakes an object about its local z angle with a punch easing and then puts it back at its
 * resting angle. start() records that angle, Update() swings around it, and stop() ends early;
 * set_ holds the last angle written, which shows whether other code has turned the object.
 */
#include "interaction/Wobble.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Easing.h"

namespace fizzy {

Wobble& Wobble::of(fz::GameObject& object) {
  if (Wobble* wobble = object.getComponent<Wobble>()) return *wobble;
  return object.addComponent<Wobble>();
}

void Wobble::start(float degrees, float seconds) {
  if (wobbling_) stop();  // a new shake starts from the angle the last one began at
  wobbling_ = true;
  degrees_ = degrees;
  seconds_ = seconds;
  elapsed_ = 0;
  rest_ = transform().localEulerAngles().z;
  // Matches the current angle, so the first Update() does not take it for an outside turn.
  set_ = rest_;
}

void Wobble::Update() {
  if (!wobbling_) return;
  fz::Vec3 angles = transform().localEulerAngles();
  if (angles.z != set_) {
    wobbling_ = false;  // something else turns the object now
    return;
  }
  elapsed_ += engine().time().deltaTime;
  const float t = elapsed_ / seconds_;
  angles.z = rest_ + degrees_ * fz::ease(fz::Ease::Punch, t);
  // The last frame writes the resting angle itself, so overshooting the duration leaves no offset.
  if (t >= 1) {
    angles.z = rest_;
    wobbling_ = false;
  }
  transform().setLocalEulerAngles(angles);
  set_ = angles.z;
}

void Wobble::stop() {
  if (!wobbling_) return;
  wobbling_ = false;
  fz::Vec3 angles = transform().localEulerAngles();
  // An angle set by other code since the last Update() is kept, not overwritten with the resting
  // one.
  if (angles.z != set_) return;
  angles.z = rest_;
  transform().setLocalEulerAngles(angles);
}

}  // namespace fizzy
