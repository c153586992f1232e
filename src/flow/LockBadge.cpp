#include "flow/LockBadge.h"

#include "audio/AudioManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Button.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace fizzy {

namespace {
constexpr float kShakeDegrees = 26.0f;  // the punch swings to about 60 % of it, then back
constexpr float kShakeSeconds = 0.6f;
}  // namespace

FZ_REGISTER(LockBadge) {
  t.field("padlock", &LockBadge::padlock)
      .field("playSymbol", &LockBadge::playSymbol)
      .method("shakePadlock", &LockBadge::shakePadlock);
}

void LockBadge::Start() {
  if (auto* lock = padlock.get()) padlockRest_ = lock->transform().localEulerAngles().z;
}

bool LockBadge::open() const {
  const auto* button = gameObject().getComponent<fz::Button>();
  return button && button->interactable;
}

// Every Start of a frame runs before its first Update, so the gate has acted by the first time
// this runs, and the badge is right in the first picture.
void LockBadge::Update() {
  const bool isOpen = open();
  if (auto* lock = padlock.get(); lock && lock->activeSelf() == isOpen) lock->setActive(!isOpen);
  if (auto* play = playSymbol.get(); play && play->activeSelf() != isOpen) play->setActive(isOpen);
}

void LockBadge::shakePadlock() {
  fz::GameObject* lock = padlock.get();
  if (open() || !lock || !lock->activeInHierarchy()) return;
  playSound("locked");
  fz::killTweens(*lock);
  fz::Transform& t = lock->transform();
  fz::Vec3 angles = t.localEulerAngles();
  angles.z = padlockRest_;
  t.setLocalEulerAngles(angles);
  angles.z += kShakeDegrees;
  fz::localRotate(*lock, angles, kShakeSeconds).ease(fz::Ease::Punch).play();
}

bool LockBadge::shaking() const {
  const fz::GameObject* lock = padlock.get();
  return lock && engine().service<fz::Tweens>().countOf(*lock) > 0;
}

}  // namespace fizzy
