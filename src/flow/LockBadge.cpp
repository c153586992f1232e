#include "flow/LockBadge.h"

#include "audio/AudioManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Button.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace fizzy {

namespace {
constexpr float kShakeDegrees = 26.0f;  // the punch swings to about 60 % of it, then back
constexpr float kShakeSeconds = 0.6f;
constexpr float kSwell = 1.2f;  // the punch swells the card to about 1.12, then back
constexpr float kSwellSeconds = 0.6f;
constexpr float kPopSeconds = 0.45f;  // the play symbol grows from nothing, a little past its size
}  // namespace

FZ_REGISTER(LockBadge) {
  t.field("padlock", &LockBadge::padlock)
      .field("playSymbol", &LockBadge::playSymbol)
      .method("shakePadlock", &LockBadge::shakePadlock);
}

void LockBadge::Start() {
  if (auto* lock = padlock.get()) padlockRest_ = lock->transform().localEulerAngles().z;
}

fz::Button* LockBadge::button() const {
  return gameObject().getComponent<fz::Button>();
}

bool LockBadge::open() const {
  const fz::Button* own = button();
  return own && own->interactable;
}

// Every Start of a frame runs before its first Update, so the gate has acted by the first time
// this runs, and the badge is right in the first picture. A card kept shut takes its button
// out of use again as soon as the gate has opened it.
void LockBadge::Update() {
  if (fz::Button* own = button(); shut_ && own && own->interactable) {
    own->interactable = false;
    openedByGate_ = true;
  }
  showState();
}

void LockBadge::showState() {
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

void LockBadge::keepShut() {
  shut_ = true;
}

void LockBadge::openWithCelebration(fz::ParticleSystem* burst) {
  shut_ = false;
  fz::Button* own = button();
  if (!openedByGate_ || !own) return;
  openedByGate_ = false;
  own->interactable = true;
  celebrate(burst);
  showState();
}

// Open at once, so that a tap in the middle of it already plays: the celebration only
// animates.
void LockBadge::celebrate(fz::ParticleSystem* burst) {
  playSound("play");
  if (fz::GameObject* lock = padlock.get(); burst && lock) {
    burst->transform().setPosition(lock->transform().position());
    burst->Play();
  }
  fz::killTweens(gameObject());
  fz::scale(gameObject(), kSwell, kSwellSeconds).ease(fz::Ease::Punch).play();
  if (fz::GameObject* play = playSymbol.get()) {
    const fz::Vec3 size = play->transform().localScale();
    play->transform().setLocalScale({0, 0, size.z});
    fz::scale(*play, size, kPopSeconds).ease(fz::Ease::OutBack).play();
  }
}

}  // namespace fizzy
