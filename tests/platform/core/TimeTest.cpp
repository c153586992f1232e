/*
 * Checks how scaled and unscaled game time run, and when a delayed call fires or is dropped. A
 * Stopwatch component sums the time its updates see and also serves as the owner that each delayed
 * call is tied to. The first test pauses and resumes a call halfway; the parameterized one does
 * something to the owner while a call is waiting and counts whether it still runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "support/TestScene.h"

namespace fz {
namespace {

// Adds up the time its updates were given.
class Stopwatch : public Component {
 public:
  double scaled = 0;
  double unscaled = 0;
  void Update() override {
    scaled += engine().time().deltaTime;
    unscaled += engine().time().unscaledDeltaTime;
  }
};

TEST(Time, ScaleZeroFreezesScaledTimeAndDelayedCallsButNotUnscaledTime) {
  TestEngine t;
  auto& watch = t.make("Watch").addComponent<Stopwatch>();
  bool ran = false;
  // Due after one scaled second: 0.5 s pass before the pause, 5 s during it count for nothing,
  // then 0.4 s make 0.9 and another 0.2 s make 1.1, when it has run.
  t.engine.invoke(watch, 1.0f, [&] { ran = true; });
  t.advance(0.5);
  ASSERT_FALSE(ran);

  GameTime& time = t.engine.time();
  const double scaledAtPause = time.time;
  const double unscaledAtPause = time.unscaledTime;
  const double watchedAtPause = watch.scaled;
  time.timeScale = 0;
  t.advance(5);

  EXPECT_FALSE(ran);
  // Exact equality holds because a paused frame adds zero; the unscaled sums below need a
  // tolerance.
  EXPECT_EQ(time.time, scaledAtPause);
  EXPECT_EQ(time.deltaTime, 0.0f);
  EXPECT_EQ(watch.scaled, watchedAtPause);
  EXPECT_GT(time.unscaledDeltaTime, 0.0f);
  EXPECT_NEAR(time.unscaledTime - unscaledAtPause, 5.0, 0.05);
  // The 0.5 s before the pause and the 5 s in it.
  EXPECT_NEAR(watch.unscaled, 5.5, 0.05);

  // Back to normal speed the call keeps its remaining half second.
  time.timeScale = 1;
  t.advance(0.4);
  EXPECT_FALSE(ran);
  t.advance(0.2);
  EXPECT_TRUE(ran);
}

struct OwnerCase {
  const char* name;
  std::function<void(TestEngine&, Stopwatch& owner)> act;
  // Whether the delayed call is still expected after act.
  bool runs;
};

class TimeDelayedCall : public testing::TestWithParam<OwnerCase> {};

TEST_P(TimeDelayedCall, RunsOnlyWhileItsOwnerLives) {
  TestEngine t;
  GameObject& object = t.make("Owner");
  t.make("Helper", &object);
  auto& owner = object.addComponent<Stopwatch>();
  int calls = 0;
  t.engine.invoke(owner, 0.5f, [&] { ++calls; });
  t.frames(1);
  GetParam().act(t, owner);
  // Runs well past the 0.5 s delay, so a call that repeated would be counted more than once.
  t.advance(1);
  EXPECT_EQ(calls, GetParam().runs ? 1 : 0);
}

// Disabling the owner does not cancel its call; the call is dropped when the owner dies, be it
// directly, with its object, through a parent or with its scene.
const OwnerCase ownerCases[] = {
    {"OwnerKept", [](TestEngine&, Stopwatch&) {}, true},
    {"OwnerDisabled", [](TestEngine&, Stopwatch& owner) { owner.setEnabled(false); }, true},
    {"OwnerObjectDestroyed",
     [](TestEngine& t, Stopwatch& owner) { t.engine.destroy(owner.gameObject()); }, false},
    {"OwnerComponentDestroyed", [](TestEngine& t, Stopwatch& owner) { t.engine.destroy(owner); },
     false},
    {"OwnerParentDestroyed",
     [](TestEngine& t, Stopwatch& owner) {
       GameObject& parent = t.make("Parent");
       owner.transform().setParent(&parent.transform());
       t.engine.destroy(parent);
     },
     false},
    {"OwnerSceneUnloaded", [](TestEngine& t, Stopwatch&) { t.engine.loadScene(1); }, false},
};

INSTANTIATE_TEST_SUITE_P(Time, TimeDelayedCall, testing::ValuesIn(ownerCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fz
