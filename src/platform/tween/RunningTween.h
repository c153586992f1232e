#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenArgs.h"

namespace fz {

class GameObject;

// The named-argument tweens: one tween of a scene object's position, rotation or scale driven
// by a table of named arguments (TweenArgs.h), kept running in a component of its own on the
// object. The idle animations of items start through these.
//
//   RunningTween::scaleTo(gameObject(), {{"x", 1.1f}, {"y", 1.1f}, {"time", 0.8f},
//                                        {"easetype", 21}, {"looptype", 2}});
//
// The component is the tween: disabling it pauses the tween where it is, enabling it resumes,
// destroying it ends it. Its clock is scaled game time (a time scale of 0 freezes it). With loop
// type none it ends after delay + time and removes itself; loop and ping-pong repeat, waiting
// `delay` before every pass; to-and-fro stops after its one pass and stays.
//
// The to-operations tween from the values the object has when the first pass begins (after the
// delay); the from-operations set the object to the given values at the call, where it waits
// during the delay, and tween back to the values it had. Rotations take the shorter way round.
// A table with an unknown key, a value of the wrong type or a number out of range logs an error
// naming the key and the object, and starts nothing (the operation returns nullptr).
class RunningTween : public Component {
 public:
  static RunningTween* moveTo(GameObject& object, const TweenArgs& args);
  static RunningTween* moveFrom(GameObject& object, const TweenArgs& args);
  static RunningTween* rotateTo(GameObject& object, const TweenArgs& args);
  static RunningTween* rotateFrom(GameObject& object, const TweenArgs& args);
  static RunningTween* scaleTo(GameObject& object, const TweenArgs& args);
  static RunningTween* scaleFrom(GameObject& object, const TweenArgs& args);

  void Update() override;

  LoopType loopType() const { return settings_.loop; }
  // A to-and-fro tween after its pass: it stays on the object but moves nothing.
  bool stopped() const { return stopped_; }

 private:
  enum class Property : std::uint8_t { Position, Rotation, Scale };

  static RunningTween* launch(GameObject& object, const TweenArgs& args, Property property,
                              bool from, const char* operation);
  Vec3 read() const;
  void write(Vec3 value);
  void beginFirstPass();
  void show(float passFraction);
  void endPass(float leftOver);

  TweenArgSettings settings_;
  Property property_ = Property::Position;
  Vec3 goal_;                  // the values to reach on the axes in goalAxes_
  std::uint8_t goalAxes_ = 0;  // TweenAxes bits
  Vec3 from_, to_;             // one forward pass, fixed when the first pass begins
  float clock_ = 0;            // seconds into the current delay + pass
  bool begun_ = false;
  bool backwards_ = false;
  bool stopped_ = false;
};

}  // namespace fz
