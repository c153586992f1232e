#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/scene/CallBinding.h"

namespace fz {

// One moment of an animation and the calls a scene binds to it, as a clip's event would be.
struct AnimationEvent {
  float time = 0;  // seconds into the animation
  std::vector<CallBinding> calls;
};

// The events of the animation an object plays as it comes into view. The animation starts from
// 0 each time the object appears: when it becomes active, and, if it carries a picture (an
// Image or a SpriteRenderer), when that picture is switched on. Each event's calls run once as
// the animation's clock (scaled game time: a pause holds it) passes the event's time; with
// `loop` the animation repeats every `length` seconds and its events run on every pass.
//   {"type": "AnimationEvents", "events": [{"time": 0.25, "calls": [
//       {"target": "player", "method": "Celebration_s"}]}]}
class AnimationEvents : public Component {
 public:
  std::vector<AnimationEvent> events;  // in the order of their times
  bool loop = false;
  float length = 1;  // seconds of one pass when looping

  void Update() override;
  void OnDisable() override { playing_ = false; }

  bool playing() const { return playing_; }

 private:
  bool inView() const;
  void runDue();

  bool playing_ = false;
  float clock_ = 0;
  std::size_t nextEvent_ = 0;
};

}  // namespace fz
