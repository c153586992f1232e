/*
 * Plays tweens on objects of a small test engine and checks where the objects end up. A test
 * starts a tween from a table of keys and values, steps the engine's frames to a chosen moment,
 * then reads the transform and looks whether the tween component is still attached. The fixture's
 * clock starts with the test and is never reset, so the times given to until() within a test must
 * rise. Tests that go through several cases in one body build a new engine for each.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/tween/RunningTween.h"
#include "support/TestScene.h"

namespace fz {
namespace {

class RunningTweenTest : public testing::Test {
 protected:
  TestEngine t;
  // Members are initialised in the order they are declared, so the engine has to stay above the
  // object it makes.
  GameObject& item = t.make("Spoon");

  float x() const { return item.transform().localPosition().x; }
  // Looked up afresh on each call, so a tween that has gone shows as null instead of leaving a
  // stale pointer.
  RunningTween* running() const { return item.getComponent<RunningTween>(); }
  // Frames until `seconds` of game time have passed since the start of the test.
  void until(double seconds) {
    while (t.engine.time().time + 1e-6 < seconds) t.frames(1);
  }
};

// x from 0 to 1 over 1 s, linear, sampled inside passes 1 to 4.
struct LoopCase {
  // The at fields hold the x expected at that many seconds; stays tells whether the component is
  // still attached at 3.75 s.
  LoopType loop;
  float at0_5, at1_25, at2_5, at3_75;
  bool stays;
  friend void PrintTo(const LoopCase& c, std::ostream* os) { *os << static_cast<int>(c.loop); }
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RunningTweenLoopTest : public RunningTweenTest,
                             public testing::WithParamInterface<LoopCase> {};

// With passes of 1 s, 1.25 s is a quarter into pass 2, 2.5 s half-way through pass 3 and 3.75 s
// three quarters into pass 4. Loop therefore reads 0.25, 0.5, 0.75, while PingPong runs passes 2
// and 4 backwards and reads 0.75, 0.5, 0.25. ToAndFro rests at 1 like None but keeps its
// component.
TEST_P(RunningTweenLoopTest, PassesFollowTheLoopType) {
  const LoopCase& c = GetParam();
  RunningTween::moveTo(
      item,
      {{"x", 1.0f}, {"time", 1.0f}, {"easetype", 21}, {"looptype", static_cast<int>(c.loop)}});
  until(0.5);
  EXPECT_NEAR(x(), c.at0_5, 1e-3);
  until(1.25);
  EXPECT_NEAR(x(), c.at1_25, 1e-3);
  until(2.5);
  EXPECT_NEAR(x(), c.at2_5, 1e-3);
  until(3.75);
  EXPECT_NEAR(x(), c.at3_75, 1e-3);
  EXPECT_EQ(running() != nullptr, c.stays);
}

INSTANTIATE_TEST_SUITE_P(
    Types, RunningTweenLoopTest,
    testing::Values(LoopCase{LoopType::None, 0.5f, 1, 1, 1, false},
                    LoopCase{LoopType::Loop, 0.5f, 0.25f, 0.5f, 0.75f, true},
                    LoopCase{LoopType::PingPong, 0.5f, 0.75f, 0.5f, 0.25f, true},
                    LoopCase{LoopType::ToAndFro, 0.5f, 1, 1, 1, true}),
    [](const auto& info) {
      // The null pointer only carries the enum type to the lookup. The result is indexed by the
      // enum's number, so its entries must be in that order.
      return std::string(
          fzEnumNames(static_cast<LoopType*>(nullptr))[static_cast<int>(info.param.loop)].second);
    });

// The comparison is exact on purpose: 0.3 and 0.7 have no exact float form, so an end value
// reached with a rounding error would fail here.
TEST_F(RunningTweenTest, OnePassEndsExactlyAndTheComponentGoesAway) {
  RunningTween::moveTo(item, {{"x", 0.3f}, {"y", 0.7f}, {"time", 0.5f}, {"easetype", 5}});
  until(0.6);
  EXPECT_EQ(item.transform().localPosition(), (Vec3{0.3f, 0.7f, 0}));
  EXPECT_EQ(running(), nullptr);
}

// One round takes 1.5 s, delay plus pass. At 1.0 s the first pass is half done, the second delay
// runs from 1.5 to 2.0 s, and 2.25 s is a quarter into the second pass.
TEST_F(RunningTweenTest, LoopsWaitTheDelayBeforeEveryPassAtTheStartValues) {
  RunningTween::moveTo(
      item, {{"x", 1.0f}, {"time", 1.0f}, {"delay", 0.5f}, {"easetype", 21}, {"looptype", 1}});
  until(0.25);
  EXPECT_EQ(x(), 0);
  until(1.0);
  EXPECT_NEAR(x(), 0.5f, 1e-3);
  until(1.75);  // second delay: back at the start
  EXPECT_EQ(x(), 0);
  until(2.25);
  EXPECT_NEAR(x(), 0.25f, 1e-3);
}

// A from-operation puts the object on the given values at the call, holds it there through the
// delay and tweens it back to where it was.
struct FromCase {
  const char* name;
  std::function<RunningTween*(GameObject&)> start;
  std::function<float(GameObject&)> read;
  // original must match the transform that the loop below sets up: x 1, z angle 10, y scale 2.
  float given, original;
};

TEST_F(RunningTweenTest, FromOperationsJumpWaitAndComeBack) {
  const std::vector<FromCase> cases = {
      {"moveFrom",
       [](GameObject& o) {
         return RunningTween::moveFrom(
             o, {{"x", 5.0f}, {"time", 1.0f}, {"delay", 0.5f}, {"easetype", 21}});
       },
       [](GameObject& o) { return o.transform().position().x; }, 5, 1},
      {"rotateFrom",
       [](GameObject& o) {
         return RunningTween::rotateFrom(
             o, {{"z", 90.0f}, {"time", 1.0f}, {"delay", 0.5f}, {"easetype", 21}});
       },
       [](GameObject& o) { return o.transform().localEulerAngles().z; }, 90, 10},
      {"scaleFrom",
       [](GameObject& o) {
         return RunningTween::scaleFrom(
             o, {{"x", 3}, {"y", 3}, {"time", 1}, {"delay", 0.5f}, {"easetype", 21}});
       },
       [](GameObject& o) { return o.transform().localScale().y; }, 3, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine fresh;
    GameObject& o = fresh.make("Item");
    o.transform().setLocalPosition({1, 2, 0});
    o.transform().setLocalEulerAngles({0, 0, 10});
    o.transform().setLocalScale({2, 2, 1});
    ASSERT_NE(c.start(o), nullptr);
    // Read before any frame has run, so the jump has to happen inside the call itself.
    EXPECT_EQ(c.read(o), c.given);
    // Just short of the 0.5 s delay. The next step reaches 1.0 s, half-way through the pass, where
    // moveFrom reads (5 + 1) / 2 = 3; the last goes beyond the end at 1.5 s.
    fresh.advance(0.45);
    EXPECT_EQ(c.read(o), c.given);
    fresh.advance(0.55);  // half-way back
    EXPECT_NEAR(c.read(o), (c.given + c.original) / 2, 1e-3);
    fresh.advance(0.6);
    EXPECT_EQ(c.read(o), c.original);
    EXPECT_EQ(o.transform().localPosition().y, 2);  // an axis not given keeps its value
    EXPECT_EQ(o.transform().localScale().z, 1);
    EXPECT_EQ(o.getComponent<RunningTween>(), nullptr);
  }
}

// The parent is moved, scaled and turned so that local and world values differ. The item's world y
// starts at 2 cos 30, about 1.73, and must stay there when only x is given. World results pass
// through the parent's transform, hence the tolerance.
TEST_F(RunningTweenTest, WorldCoordinatesUnlessIsLocal) {
  for (bool local : {false, true}) {
    SCOPED_TRACE(local ? "islocal" : "world");
    TestEngine fresh;
    GameObject& parent = fresh.make("Tray");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalScale({2, 2, 1});
    parent.transform().setLocalEulerAngles({0, 0, 30});
    GameObject& o = fresh.make("Item", &parent);
    o.transform().setLocalPosition({0, 1, 0});
    const Vec3 worldBefore = o.transform().position();
    TweenArgs move{{"x", 4.0f}, {"time", 0.5f}};
    TweenArgs turn{{"z", 90.0f}, {"time", 0.5f}};
    if (local) {
      move.push_back({"islocal", true});
      turn.push_back({"islocal", true});
    }
    // Both tweens run on the same object at once, so neither may stop or overwrite the other.
    RunningTween::moveTo(o, move);
    RunningTween::rotateTo(o, turn);
    fresh.advance(0.6);
    if (local) {
      EXPECT_EQ(o.transform().localPosition(), (Vec3{4, 1, 0}));
      EXPECT_EQ(o.transform().localEulerAngles().z, 90);
    } else {
      EXPECT_NEAR(o.transform().position().x, 4, 1e-4);
      EXPECT_NEAR(o.transform().position().y, worldBefore.y, 1e-4);
      EXPECT_NEAR(o.transform().worldRotationDegrees(), 90, 1e-4);
    }
  }
}

TEST_F(RunningTweenTest, DisablingPausesEnablingResumesDestroyingEnds) {
  RunningTween* tween =
      RunningTween::moveTo(item, {{"x", 1.0f}, {"time", 1.0f}, {"easetype", 21}, {"looptype", 2}});
  until(0.25);
  tween->setEnabled(false);
  const float pausedAt = x();
  until(1.25);
  EXPECT_EQ(x(), pausedAt);
  tween->setEnabled(true);
  until(1.5);  // a further 0.25 s of the tween's own time
  EXPECT_NEAR(x(), 0.5f, 1e-3);
  // Only the component is destroyed, so the item can still be read. The tween is half-way through
  // its pass, so x would move on by 3 s if it were still running.
  t.engine.destroy(*tween);
  const float endedAt = x();
  until(3);
  EXPECT_EQ(x(), endedAt);
  EXPECT_EQ(running(), nullptr);
}

TEST_F(RunningTweenTest, RunsOnScaledGameTime) {
  RunningTween::moveTo(item, {{"x", 1.0f}, {"time", 1.0f}, {"delay", 0.5f}, {"easetype", 21}});
  t.engine.time().timeScale = 0.5f;
  t.advance(2);  // one second of game time: the delay and half the pass
  EXPECT_NEAR(x(), 0.5f, 1e-3);
  t.engine.time().timeScale = 0;
  const float pausedAt = x();
  // Counts frames because game time stands still at scale 0, where until() would loop for ever.
  t.frames(120);
  EXPECT_EQ(x(), pausedAt);
  t.engine.time().timeScale = 1;
  t.advance(0.55);
  EXPECT_EQ(x(), 1);
  EXPECT_EQ(running(), nullptr);
}

TEST_F(RunningTweenTest, SpringSettlesOnTheEndAndPunchComesBackToTheStart) {
  GameObject& other = t.make("Torch");
  RunningTween::moveTo(item, {{"x", 2.0f}, {"time", 1.0f}, {"easetype", 22}});
  RunningTween::scaleTo(other, {{"x", 2.0f}, {"time", 1.0f}, {"easetype", 32}});
  float farthest = 0, widest = 1;
  // The extremes occur during the pass, so they are gathered frame by frame. The scale goes from 1
  // towards 2, a distance of 1, so a punch value of 0.5 shows as 1.5; the curve ends at 0, which
  // brings the scale back to 1.
  while (t.engine.time().time < 1.1) {
    t.frames(1);
    farthest = std::max(farthest, x());
    widest = std::max(widest, other.transform().localScale().x);
  }
  EXPECT_GT(farthest, 2.05f);
  EXPECT_EQ(x(), 2);
  EXPECT_GT(widest, 1.3f);
  EXPECT_EQ(other.transform().localScale().x, 1);
}

// Bad tables start nothing and say which key is wrong, on which object.
struct BadArgs {
  const char* name;
  TweenArgs args;
  const char* key;
  friend void PrintTo(const BadArgs& b, std::ostream* os) { *os << b.name; }
};

class RunningTweenArgsTest : public RunningTweenTest,
                             public testing::WithParamInterface<BadArgs> {};

TEST_P(RunningTweenArgsTest, LogAnErrorAndStartNothing) {
  GameObject& tray = t.make("Tray");
  GameObject& spoon = t.make("Spoon", &tray);
  // Drops whatever was traced during the setup, so the count below covers the moveTo call alone.
  t.engine.trace().clear();
  EXPECT_EQ(RunningTween::moveTo(spoon, GetParam().args), nullptr);
  EXPECT_EQ(spoon.getComponent<RunningTween>(), nullptr);
  const auto events = t.engine.trace().events();
  // Stops the test on a wrong count, since the checks below read events[0].
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find("log error"), std::string::npos);
  // The quotes appear escaped in the trace text. Searching for them with the key keeps a short key
  // such as x from matching a letter elsewhere in the message.
  EXPECT_NE(events[0].find(std::string("\\\"") + GetParam().key + "\\\""), std::string::npos)
      << events[0];
  // The fixture's own item is called Spoon too, so the path with the parent tells which one is
  // meant.
  EXPECT_NE(events[0].find("Tray/Spoon"), std::string::npos) << events[0];
  t.advance(1);
  EXPECT_EQ(spoon.transform().localPosition(), Vec3{});
}

// Keys are case-sensitive, and types are strict where a number picks a curve: 21 is a valid
// easetype but 21.0f is not. Curve numbers end at 32, so 33 is the first one too high.
INSTANTIATE_TEST_SUITE_P(
    Tables, RunningTweenArgsTest,
    testing::Values(BadArgs{"UnknownKey", {{"x", 1.0f}, {"speed", 2.0f}}, "speed"},
                    BadArgs{"MisspeltKey", {{"easeType", 21}}, "easeType"},
                    BadArgs{"TimeAsText", {{"x", 1.0f}, {"time", std::string("1")}}, "time"},
                    BadArgs{"NegativeDelay", {{"delay", -1.0f}}, "delay"},
                    BadArgs{"AxisAsBool", {{"y", true}}, "y"},
                    BadArgs{"EaseTooHigh", {{"easetype", 33}}, "easetype"},
                    BadArgs{"EaseNegative", {{"easetype", -1}}, "easetype"},
                    BadArgs{"EaseAsFloat", {{"easetype", 21.0f}}, "easetype"},
                    BadArgs{"LoopOutOfRange", {{"looptype", 4}}, "looptype"},
                    BadArgs{"IsLocalAsInt", {{"islocal", 1}}, "islocal"},
                    BadArgs{"KeyTwice", {{"x", 1.0f}, {"x", 2.0f}}, "x"}),
    [](const auto& info) { return std::string(info.param.name); });

// The opposite direction is allowed: whole numbers serve for float keys, and names stand in for
// curve and loop numbers. Half-way to 3 on the linear curve is 1.5.
TEST_F(RunningTweenTest, NamesAndWholeNumbersAreAccepted) {
  ASSERT_NE(RunningTween::moveTo(item, {{"x", 3},
                                        {"time", 1},
                                        {"easetype", std::string("linear")},
                                        {"looptype", std::string("none")}}),
            nullptr);
  until(0.5);
  EXPECT_NEAR(x(), 1.5f, 1e-3);
}

}  // namespace
}  // namespace fz
