#include "interaction/Drag.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "interaction/Kit.h"
#include "interaction/TweenHelper.h"
#include "interaction/Wobble.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Animator.h"
#include "platform/nodes/AudioSource.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/nodes/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/systems/Camera.h"
#include "platform/tween/RunningTween.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace fizzy {

FZ_REGISTER(Drag) {
  t.field("originalScale", &Drag::originalScale)
      .field("originalPosition", &Drag::originalPosition)
      .field("isColide", &Drag::isColide)
      .field("isTranslate", &Drag::isTranslate)
      .field("isAssembling", &Drag::isAssembling)
      .field("assemblingScale", &Drag::assemblingScale)
      .field("isAnimate", &Drag::isAnimate)
      .field("showIndicator", &Drag::showIndicator)
      .field("ind", &Drag::ind)
      .field("particlesOnTap", &Drag::particlesOnTap)
      .field("audioOnInteraction", &Drag::audioOnInteraction)
      .field("Matcher", &Drag::Matcher)
      .field("MatchCounter", &Drag::MatchCounter)
      .field("itemsToInteractWith", &Drag::itemsToInteractWith)
      .field("itemToAnimateOnTap", &Drag::itemToAnimateOnTap);
}

namespace {

constexpr float kReturnSeconds = 0.5f;
constexpr float kSoundFadeSeconds = 0.5f;
// The answer to a drop nothing took. A release closer than this to the pick-up place is a tap.
constexpr float kDropDistance = 0.2f;  // world units: 20 design pixels
constexpr float kWobbleDegrees = 16.0f;
constexpr float kWobbleSeconds = 0.5f;

void putSpritesOn(fz::GameObject& item, const char* layer) {
  for (fz::SpriteRenderer* s : item.getComponentsInChildren<fz::SpriteRenderer>())
    s->sortingLayerName = layer;
}

void untint(fz::GameObject& item) {
  for (fz::SpriteRenderer* s : item.getComponentsInChildren<fz::SpriteRenderer>())
    s->color = fz::Color::white();
}

// The scale, facing the way the item faces now: an item that a step turned round (the boat's
// drill, mirrored for the holes on the left) stays turned in the hand, and its shape stays on
// the side of the item the child sees, instead of swinging over whatever lies on the other side.
fz::Vec3 facingAsNow(fz::Vec3 scale, fz::Vec3 now) {
  const auto faced = [](float size, float facing) {
    return facing < 0 ? -std::fabs(size) : std::fabs(size);
  };
  return {faced(scale.x, now.x), faced(scale.y, now.y), scale.z};
}

}  // namespace

void Drag::Start() {
  originalScale = transform().localScale();
}

// The indicator shows whenever the item is not in the child's hand.
void Drag::Update() {
  if (fz::GameObject* marker = ind.get()) marker->setActive(!isColide);
}

fz::Vec3 Drag::pointerWorldPoint() const {
  const fz::Vec2 world =
      engine().service<fz::Camera>().screenToWorld(engine().input().pointerScreen);
  return {world.x, world.y, screenPoint.z};
}

void Drag::OnMouseDown() {
  if (heldByStep_) {
    pressIgnored_ = true;
    return;
  }
  fz::GameObject& item = gameObject();
  if (item.getComponent<TweenScaleHelper>()) pauseIdle(&item);
  transform().setAsLastSibling();
  if (isColide) return;  // a second press on a held item keeps its grip and its return place
  pickUp();
}

void Drag::pickUp() {
  fz::GameObject& item = gameObject();
  stopWobble();
  // A Drag that a chain added is pressed before it starts if the press comes the very next
  // frame (presses come before the updates); its scale is the one to keep, not (0, 0, 0).
  if (!started()) originalScale = transform().localScale();
  isColide = true;
  offset = transform().position() - pointerWorldPoint();
  originalPosition = transform().position();
  stopTweens();
  assemblingScale = transform().localScale().x;
  transform().setLocalScale(facingAsNow(originalScale, transform().localScale()));
  untint(item);
  tintIndicator(1);
  putSpritesOn(item, "Drag");
  setAnimatorEnabled(true);
  if (fz::ParticleSystem* tap = particlesOnTap.get()) tap->Play();
  if (fz::AudioSource* sound = audioOnInteraction.get()) {
    fz::fade(sound, 1, 0).play();
    sound->Play();
  }
  ActionDownEvent.raise();
}

void Drag::OnMouseDrag() {
  if (!isColide) return;
  const fz::Vec3 pointer = pointerWorldPoint();
  transform().setPosition({pointer.x + offset.x, pointer.y + offset.y, 0});
  ActionMoveEvent.raise();
}

void Drag::OnMouseUp() {
  if (pressIgnored_) {
    pressIgnored_ = false;
    return;
  }
  fz::GameObject& item = gameObject();
  resumeIdle(&item);  // also for a taken item: steps that want the animation gone destroy it
  if (item.name.find("ColorBeaker") != std::string::npos) transform().setAsFirstSibling();
  if (!isColide) return;  // taken by a step: it stays where the step puts it
  const fz::Vec2 moved = transform().position().xy() - originalPosition.xy();
  const bool dropped = std::hypot(moved.x, moved.y) >= kDropDistance;
  isColide = false;
  disableShape(&item);  // no contacts or presses while it flies back
  if (fz::ParticleSystem* tap = particlesOnTap.get()) tap->Stop();
  if (fz::AudioSource* sound = audioOnInteraction.get()) {
    fz::fade(sound, 0, kSoundFadeSeconds)
        .onComplete([voice = fz::Handle<fz::AudioSource>(sound)] {
          if (fz::AudioSource* s = voice.get()) s->Stop();
        })
        .play();
  }
  returnToPickUpPlace(dropped);
  tintIndicator(0);
  ActionUpEvent.raise();
}

// Whatever moves the item stops where it is. A slide-in is cut short instead: what its chain
// does at the slide's end happens now, and the item's way home is the slide's end.
void Drag::stopTweens() {
  fz::GameObject& item = gameObject();
  const bool sliding = slideEnd_ && engine().service<fz::Tweens>().countOf(item) > 0;
  if (!sliding) {
    slideEnd_.reset();
    fz::killTweens(item);
    return;
  }
  const fz::Transform* parent = transform().parent();
  originalPosition = parent ? parent->worldMatrix().apply(*slideEnd_) : *slideEnd_;
  slideEnd_.reset();
  fz::cutTweens(item);
}

void Drag::returnToPickUpPlace(bool dropped) {
  if (dropped) playSound("fly back");
  if (!isTranslate) {
    transform().setPosition(originalPosition);
    OnMouseUpWokring();
    if (dropped) startWobble();
    return;
  }
  if (isAssembling) fz::scale(gameObject(), assemblingScale, kReturnSeconds).play();
  fz::moveTo(gameObject(), originalPosition, kReturnSeconds)
      .onComplete([self = fz::Handle<Drag>(this), dropped] {
        Drag* drag = self.get();
        if (!drag) return;
        drag->OnMouseUpWokring();
        if (dropped) drag->startWobble();
      })
      .play();
}

bool Drag::wobbling() const {
  const Wobble* wobble = gameObject().getComponent<Wobble>();
  return wobble && wobble->wobbling();
}

void Drag::startWobble() {
  Wobble::of(gameObject()).start(kWobbleDegrees, kWobbleSeconds);
}

// A pick-up mid-wobble takes the item at its own angle, not tilted half-way.
void Drag::stopWobble() {
  if (Wobble* wobble = gameObject().getComponent<Wobble>()) wobble->stop();
}

void Drag::OnMouseUpWokring() {
  fz::GameObject& item = gameObject();
  enableShape(&item);
  if (fz::SpriteRenderer* own = item.getComponent<fz::SpriteRenderer>())
    own->sortingLayerName = "Default";
  putSpritesOn(item, "Default");
  setAnimatorEnabled(false);
}

// Only items whose indicator carries a sprite set showIndicator.
void Drag::tintIndicator(float alpha) {
  if (!showIndicator) return;
  fz::GameObject* marker = ind.get();
  if (!marker) return;
  if (auto* s = marker->getComponent<fz::SpriteRenderer>()) s->color = {1, 1, 1, alpha};
}

void Drag::setAnimatorEnabled(bool enabled) {
  if (!isAnimate) return;
  if (auto* animator = gameObject().getComponent<fz::Animator>()) animator->setEnabled(enabled);
}

}  // namespace fizzy
