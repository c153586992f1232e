/*
 * Builds descriptions of tweens and hands them to the engine's Tweens service. The moves, turns
 * and scales go through objectTween, which finds the engine through the target, and nothing runs
 * until play() moves the description into Tweens::start. Ending works by target instead: the kill
 * and cut functions look the service up and pass it the object or component.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

namespace fz {
namespace {

// A null object gives a null engine instead of being dereferenced, and play() then starts nothing.
Tween objectTween(GameObject* object, TweenProperty property, unsigned axes, Vec3 to,
                  float seconds) {
  return Tween(object ? &object->engine() : nullptr, object, property, axes, to, seconds);
}

}  // namespace

TweenObject::TweenObject(Transform& transform) : TweenTargetOf(transform.gameObject()) {}

// The mask drops bits that name no axis: 9 becomes 1, x alone.
Tween::Tween(Engine* engine, Tracked* target, TweenProperty property, unsigned axes, Vec3 to,
             float seconds)
    : engine_(engine),
      target_(target),
      property_(property),
      axes_(static_cast<std::uint8_t>(axes & kAllAxes)),
      to_(to),
      seconds_(seconds) {}

// A single number travels in x, the component Tweens reads and writes for ComponentValue. The
// channel is kept by address, not copied.
Tween::Tween(Component* component, const TweenChannel& channel, float to, float seconds)
    : Tween(component ? &component->engine() : nullptr, component, TweenProperty::ComponentValue,
            kAxisX, {to, 0, 0}, seconds) {
  channel_ = &channel;
}

TweenId Tween::play() && {
  // The empty id returned here has slot UINT32_MAX, so its valid() is false.
  if (!engine_ || !targetAlive()) return {};
  return engine_->service<Tweens>().start(std::move(*this));
}

Tween moveTo(TweenObject o, Vec3 world, float seconds) {
  return objectTween(o.target, TweenProperty::Position, kAllAxes, world, seconds);
}
// The zeros are fillers: with kAxisX set, y and z are taken from the object's current position at
// each step.
Tween moveX(TweenObject o, float x, float seconds) {
  return objectTween(o.target, TweenProperty::Position, kAxisX, {x, 0, 0}, seconds);
}
Tween moveY(TweenObject o, float y, float seconds) {
  return objectTween(o.target, TweenProperty::Position, kAxisY, {0, y, 0}, seconds);
}
Tween moveZ(TweenObject o, float z, float seconds) {
  return objectTween(o.target, TweenProperty::Position, kAxisZ, {0, 0, z}, seconds);
}

Tween localMove(TweenObject o, Vec3 local, float seconds) {
  return objectTween(o.target, TweenProperty::LocalPosition, kAllAxes, local, seconds);
}
Tween localMoveX(TweenObject o, float x, float seconds) {
  return objectTween(o.target, TweenProperty::LocalPosition, kAxisX, {x, 0, 0}, seconds);
}
Tween localMoveY(TweenObject o, float y, float seconds) {
  return objectTween(o.target, TweenProperty::LocalPosition, kAxisY, {0, y, 0}, seconds);
}
Tween localMoveZ(TweenObject o, float z, float seconds) {
  return objectTween(o.target, TweenProperty::LocalPosition, kAxisZ, {0, 0, z}, seconds);
}

// Tweens shifts the start angle by whole turns when the tween begins: from 350 to 10 it starts at
// -10 and turns 20 degrees.
Tween localRotate(TweenObject o, Vec3 degrees, float seconds) {
  return objectTween(o.target, TweenProperty::LocalRotation, kAllAxes, degrees, seconds);
}

Tween scale(TweenObject o, Vec3 scale, float seconds) {
  return objectTween(o.target, TweenProperty::LocalScale, kAllAxes, scale, seconds);
}
Tween scale(TweenObject o, float uniform, float seconds) {
  return objectTween(o.target, TweenProperty::LocalScale, kAllAxes, {uniform, uniform, uniform},
                     seconds);
}
Tween scaleX(TweenObject o, float x, float seconds) {
  return objectTween(o.target, TweenProperty::LocalScale, kAxisX, {x, 0, 0}, seconds);
}
Tween scaleY(TweenObject o, float y, float seconds) {
  return objectTween(o.target, TweenProperty::LocalScale, kAxisY, {0, y, 0}, seconds);
}
Tween scaleZ(TweenObject o, float z, float seconds) {
  return objectTween(o.target, TweenProperty::LocalScale, kAxisZ, {0, 0, z}, seconds);
}

// Without a Tweens service there is nothing to end, so a null result is skipped.
void killTweens(GameObject& object) {
  if (Tweens* tweens = object.engine().findService<Tweens>()) tweens->kill(object);
}
void killTweens(Component& component) {
  if (Tweens* tweens = component.engine().findService<Tweens>()) tweens->kill(component);
}
// The callbacks run inside this call, after the object's tweens have been marked as ended.
void cutTweens(GameObject& object) {
  if (Tweens* tweens = object.engine().findService<Tweens>()) tweens->cut(object);
}

}  // namespace fz
