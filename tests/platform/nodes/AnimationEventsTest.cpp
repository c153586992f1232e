#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/nodes/AnimationEvents.h"
#include "platform/nodes/Image.h"
#include "platform/scene/ComponentRegistry.h"
#include "support/TestScene.h"

namespace fz {
namespace {

// Counts the calls the events make.
struct AnimationProbe : Component {
  int first = 0, later = 0;
  void First() { ++first; }
  void Later() { ++later; }
};

}  // namespace
}  // namespace fz

using fz::AnimationProbe;
FZ_REGISTER(AnimationProbe) {
  t.method("First", &AnimationProbe::First).method("Later", &AnimationProbe::Later);
}

namespace fz {
namespace {

CallBinding call(AnimationProbe& probe, const std::string& method) {
  const ComponentRegistry& registry = ComponentRegistry::instance();
  return {Handle<Component>(&probe), registry.findMethod(*registry.find("AnimationProbe"), method),
          0};
}

// A picture that starts hidden, with an event as it appears and one half a second later.
struct EventsRig {
  TestEngine t;
  GameObject& picture = t.make("Picture");
  Image& image = picture.addComponent<Image>();
  AnimationEvents& events = picture.addComponent<AnimationEvents>();
  AnimationProbe& probe = t.make("Probe").addComponent<AnimationProbe>();

  EventsRig() {
    image.setEnabled(false);
    events.events = {{0, {call(probe, "First")}}, {0.5f, {call(probe, "Later")}}};
    t.frames(1);
  }
};

TEST(AnimationEvents, EachAppearanceRunsTheEventsOnceInTheirTime) {
  EventsRig rig;
  rig.t.advance(1.0);  // hidden: the animation does not run
  EXPECT_EQ(rig.probe.first, 0);

  rig.image.setEnabled(true);
  rig.t.frames(1);
  EXPECT_EQ(rig.probe.first, 1);
  EXPECT_EQ(rig.probe.later, 0);
  rig.t.advance(0.45);
  EXPECT_EQ(rig.probe.later, 0);
  rig.t.advance(0.1);
  EXPECT_EQ(rig.probe.later, 1);
  rig.t.advance(2.0);  // not looping: once per appearance
  EXPECT_EQ(rig.probe.first, 1);
  EXPECT_EQ(rig.probe.later, 1);

  rig.image.setEnabled(false);  // hidden and shown again: from the start
  rig.t.frames(1);
  rig.image.setEnabled(true);
  rig.t.advance(0.6);
  EXPECT_EQ(rig.probe.first, 2);
  EXPECT_EQ(rig.probe.later, 2);

  rig.picture.setActive(false);  // the object off and on again: from the start too
  rig.t.frames(1);
  rig.picture.setActive(true);
  rig.t.advance(0.1);
  EXPECT_EQ(rig.probe.first, 3);
}

TEST(AnimationEvents, APauseHoldsTheClockAndALoopRunsItsEventsOnEveryPass) {
  EventsRig rig;
  rig.events.loop = true;
  rig.events.length = 1;
  rig.image.setEnabled(true);
  rig.t.advance(0.25);
  rig.t.engine.time().timeScale = 0;
  rig.t.advance(1.0);
  EXPECT_EQ(rig.probe.later, 0);
  rig.t.engine.time().timeScale = 1;
  rig.t.advance(2.3);  // 2.55 s into the animation: passes at 0, 1 and 2
  EXPECT_EQ(rig.probe.first, 3);
  EXPECT_EQ(rig.probe.later, 3);
}

TEST(AnimationEvents, TheContentCheckRefusesEventsOutOfOrderOrOutsideTheLoop) {
  EventsRig rig;
  rig.events.events = {{0.6f, {}}, {0.2f, {}}};
  rig.events.loop = true;
  rig.events.length = 0.5f;
  const ComponentRegistry& registry = ComponentRegistry::instance();
  std::vector<std::string> problems;
  registry.runChecks(*registry.find("AnimationEvents"), &rig.events, problems);
  EXPECT_EQ(problems,
            (std::vector<std::string>{"events[0]: time must be inside the loop's length",
                                      "events[1]: times must not go down from event to event"}));
}

}  // namespace
}  // namespace fz
