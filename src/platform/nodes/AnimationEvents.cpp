#include "platform/nodes/AnimationEvents.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"

namespace fz {

FZ_REGISTER(AnimationEvent) {
  t.field("time", &AnimationEvent::time).field("calls", &AnimationEvent::calls);
}

FZ_REGISTER(AnimationEvents) {
  t.field("events", &AnimationEvents::events)
      .field("loop", &AnimationEvents::loop)
      .field("length", &AnimationEvents::length)
      .check([](const AnimationEvents& a, std::vector<std::string>& problems) {
        for (std::size_t i = 0; i < a.events.size(); ++i) {
          const std::string at = "events[" + std::to_string(i) + "]: ";
          if (a.events[i].time < 0) problems.push_back(at + "time below 0");
          if (i > 0 && a.events[i].time < a.events[i - 1].time)
            problems.push_back(at + "times must not go down from event to event");
          if (a.loop && a.events[i].time >= a.length)
            problems.push_back(at + "time must be inside the loop's length");
        }
        if (a.loop && !(a.length > 0)) problems.push_back("length must be above 0 when looping");
      });
}

// An object without a picture is in view while it is active (Update runs only then).
bool AnimationEvents::inView() const {
  const GameObject& object = gameObject();
  const Image* image = object.getComponent<Image>();
  const SpriteRenderer* sprite = object.getComponent<SpriteRenderer>();
  if (!image && !sprite) return true;
  return (image && image->enabled()) || (sprite && sprite->enabled());
}

void AnimationEvents::Update() {
  if (!inView()) {
    playing_ = false;
    return;
  }
  if (!playing_) {
    playing_ = true;
    clock_ = 0;
    nextEvent_ = 0;
  } else {
    clock_ += engine().time().deltaTime;
  }
  runDue();
}

// A call may hide the object or load a scene; the events still due in this frame run all the
// same, as a clip's events would.
void AnimationEvents::runDue() {
  while (true) {
    while (nextEvent_ < events.size() && events[nextEvent_].time <= clock_) {
      const auto calls = events[nextEvent_++].calls;
      for (const CallBinding& call : calls) call.invoke();
    }
    if (!loop || !(length > 0) || clock_ < length) return;
    clock_ -= length;
    nextEvent_ = 0;
  }
}

}  // namespace fz
