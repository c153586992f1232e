#pragma once
#include <cstdint>
#include <utility>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenCallback.h"

namespace fz {

class AudioSource;
class Component;
class Engine;
class GameObject;
class Image;
class SpriteRenderer;
class Transform;
class Tweens;

// The one property a tween animates.
enum class TweenProperty : std::uint8_t {
  Position,       // world position of a scene object
  LocalPosition,  // position in the parent's coordinates
  LocalRotation,  // local Euler angles in degrees, the shorter way round on each axis
  LocalScale,
  ComponentValue,  // a number of a component (a colour's alpha, a fill), through a TweenChannel
};

// How a tween reads and writes one number of a component: a sprite's or an image's colour alpha,
// an image's fill amount, an audio source's volume. The component's own code holds its channels
// (and the tween words that use them, below), so the tween library knows no component.
struct TweenChannel {
  float (*read)(const Component& component);
  void (*write)(Component& component, float value);
};

// Which axes of a vector property a tween moves; the others keep whatever they are.
enum TweenAxes : std::uint8_t { kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAllAxes = 7 };

// Identifies a started tween; stays valid-looking after the tween ends (ask Tweens::running).
struct TweenId {
  std::uint32_t slot = UINT32_MAX;
  std::uint32_t generation = 0;
  bool valid() const { return slot != UINT32_MAX; }
};

// Any way the game holds the thing a tween animates; an empty or dead handle makes a tween
// that never starts (and a chain waiting on it stops).
template <class T>
struct TweenTargetOf {
  T* target = nullptr;
  TweenTargetOf(T& t) : target(&t) {}
  TweenTargetOf(T* t) : target(t) {}
  TweenTargetOf(const Handle<T>& h) : target(h.get()) {}
};
struct TweenObject : TweenTargetOf<GameObject> {
  using TweenTargetOf<GameObject>::TweenTargetOf;
  TweenObject(Transform& transform);
};

// One tween, described but not yet started: the property of one target, the value to reach and
// the seconds to get there, with options. The start value is read when the tween starts, after
// its delay. Start it with play(), or hand it to a chain link (Chain.h).
//   localMove(item, {-105, 154, 0}, 0.7f).ease(Ease::Linear).onComplete([=] { ... }).play();
class Tween {
 public:
  Tween(Engine* engine, Tracked* target, TweenProperty property, unsigned axes, Vec3 to,
        float seconds);
  // A tween of a component's number through `channel`, which outlives every tween (a constant).
  Tween(Component* component, const TweenChannel& channel, float to, float seconds);

  // Seconds of scaled game time to wait before reading the start value and moving.
  Tween& delay(float seconds) & {
    delay_ = seconds;
    return *this;
  }
  Tween&& delay(float seconds) && { return std::move(delay(seconds)); }
  // The curve (out-quad when not set).
  Tween& ease(Ease curve) & {
    ease_ = curve;
    return *this;
  }
  Tween&& ease(Ease curve) && { return std::move(ease(curve)); }
  // Runs once, in the frame the tween ends, after its value reached the end exactly; never when
  // the tween is killed or its target destroyed.
  Tween& onComplete(TweenCallback done) & {
    onComplete_ = std::move(done);
    return *this;
  }
  Tween&& onComplete(TweenCallback done) && { return std::move(onComplete(std::move(done))); }

  // Starts the tween on its target's engine. Nothing starts for a dead target.
  TweenId play() &&;

  bool targetAlive() const { return target_.alive(); }

 private:
  friend class Tweens;
  friend class Chain;

  Engine* engine_;
  Handle<Tracked> target_;  // weak: a tween never keeps its target alive
  TweenProperty property_;
  const TweenChannel* channel_ = nullptr;  // for ComponentValue
  std::uint8_t axes_;
  Ease ease_ = Ease::OutQuad;
  Vec3 to_;
  float seconds_;
  float delay_ = 0.0f;
  TweenCallback onComplete_;
};

// --- the tween words of the experiments -----------------------------------------------------
// Move to a world position; on one world axis.
Tween moveTo(TweenObject object, Vec3 world, float seconds);
Tween moveX(TweenObject object, float x, float seconds);
Tween moveY(TweenObject object, float y, float seconds);
Tween moveZ(TweenObject object, float z, float seconds);
// Move to a position in the parent's coordinates; on one local axis.
Tween localMove(TweenObject object, Vec3 local, float seconds);
Tween localMoveX(TweenObject object, float x, float seconds);
Tween localMoveY(TweenObject object, float y, float seconds);
Tween localMoveZ(TweenObject object, float z, float seconds);
// Turn to local angles in degrees (about z is what draws).
Tween localRotate(TweenObject object, Vec3 degrees, float seconds);
// Scale to a vector, uniformly, or on one axis.
Tween scale(TweenObject object, Vec3 scale, float seconds);
Tween scale(TweenObject object, float uniform, float seconds);
Tween scaleX(TweenObject object, float x, float seconds);
Tween scaleY(TweenObject object, float y, float seconds);
Tween scaleZ(TweenObject object, float z, float seconds);
// Fade a sprite's or an image's colour alpha, or an audio source's volume. These and fill() are
// defined beside their components (the source's volume with the audio system, which plays it).
Tween fade(TweenTargetOf<SpriteRenderer> sprite, float alpha, float seconds);
Tween fade(TweenTargetOf<Image> image, float alpha, float seconds);
Tween fade(TweenTargetOf<AudioSource> source, float volume, float seconds);
// Fill an image to a fill amount.
Tween fill(TweenTargetOf<Image> image, float amount, float seconds);

// Ends every tween of the target at once, where it stands, without its completion callback. A
// scene object is the target of its moves, turns and scales; a component of its fades and fills.
void killTweens(GameObject& object);
void killTweens(Component& component);
// Ends every tween of the object's moves, turns and scales at once, where it stands, and runs
// their completion callbacks now, as if their time were up: a chain waiting on one goes on.
void cutTweens(GameObject& object);

}  // namespace fz
