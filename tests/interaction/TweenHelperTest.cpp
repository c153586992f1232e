#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "interaction/TweenHelper.h"
#include "interaction/TweenMoveHelper.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneLoader.h"
#include "platform/tween/RunningTween.h"
#include "support/RunProgram.h"

namespace fizzy {
namespace {

using fz::GameObject;
using fz::RunningTween;
using fz::Vec3;

// A scene file of its own, loaded the way the game loads its scenes, so that the helpers are
// set up by their field names and values as scene content writes them.
class IdleScene {
 public:
  explicit IdleScene(const std::string& objects) {
    content_.write("scenes/0-idle.json", "{\"objects\": [" + objects + "]}");
    engine.log().setStream(nullptr);
    engine.trace().setEcho(nullptr);
    loader_ = std::make_unique<fz::SceneLoader>(content_.path());
    engine.setSceneSource(loader_->source());
    engine.loadScene(0);
  }

  fz::Engine engine;

  bool loaded() const { return engine.currentSceneIndex() == 0; }
  std::string problems() const {
    return engine.fatalErrors().empty() ? "" : engine.fatalErrors().front();
  }
  GameObject& object(const std::string& name) const { return *engine.find(name); }
  fz::Transform& at(const std::string& name) const { return object(name).transform(); }
  int tweensOn(const std::string& name) const {
    return static_cast<int>(object(name).getComponents<RunningTween>().size());
  }
  // Runs frames until `seconds` of game time have passed since the scene started.
  void until(double seconds) {
    while (engine.time().time + 1e-6 < seconds) engine.runFrame(1.0f / 60.0f);
  }

 private:
  testing_support::TempDir content_{"fizzy-idle"};
  std::unique_ptr<fz::SceneLoader> loader_;
};

// A helper starts in the scene's first frame; its tween moves from the next one on.
constexpr double kMovesFrom = 1.0 / 60.0;

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(TweenHelper, UnsetFieldsMoveLinearlyToTheWorldOriginInOneSecondAndEnd) {
  IdleScene scene(R"({"name": "Bubble", "position": [4, 2, 0],
                      "components": [{"type": "TweenMoveHelper"}]})");
  ASSERT_TRUE(scene.loaded()) << scene.problems();
  scene.until(0.5);
  expectNear(scene.at("Bubble").position(), {2, 1, 0}, 0.1f);
  scene.until(1.1);
  expectNear(scene.at("Bubble").position(), {0, 0, 0});
  EXPECT_EQ(scene.tweensOn("Bubble"), 0);
}

// A helper that the scene leaves disabled waits for its first enabling; a second enabling, and
// disabling a started helper, change nothing about the tween it launched.
TEST(TweenHelper, StartsAtSceneStartOrAtFirstEnablingAndOnlyOnce) {
  IdleScene scene(R"(
    {"name": "Early", "components": [{"type": "TweenMoveHelper", "EndPoint": [2, 0, 0],
                                      "time": 1, "loopType": "pingPong"}]},
    {"name": "Late", "components": [{"type": "TweenMoveHelper", "enabled": false,
                                     "EndPoint": [2, 0, 0], "time": 1}]})");
  ASSERT_TRUE(scene.loaded()) << scene.problems();
  scene.until(0.5);
  EXPECT_NEAR(scene.at("Early").position().x, 1, 0.05f);
  EXPECT_EQ(scene.tweensOn("Early"), 1);
  EXPECT_EQ(scene.at("Late").position().x, 0);
  EXPECT_EQ(scene.tweensOn("Late"), 0);

  auto* late = scene.object("Late").getComponent<TweenMoveHelper>();
  late->setEnabled(true);
  scene.until(1.0);
  EXPECT_NEAR(scene.at("Late").position().x, 1, 0.05f);
  late->setEnabled(false);
  late->setEnabled(true);
  scene.until(1.25);
  EXPECT_EQ(scene.tweensOn("Late"), 1);
  EXPECT_NEAR(scene.at("Late").position().x, 1.5f, 0.05f);
  scene.until(1.6);
  EXPECT_EQ(scene.at("Late").position().x, 2);
  EXPECT_EQ(scene.tweensOn("Late"), 0);
}

TEST(TweenHelper, DisablingAStartedHelperLeavesItsAnimationRunning) {
  IdleScene scene(R"({"name": "Star", "components": [
      {"type": "TweenScaleHelper", "EndPoint": [2, 2, 0], "time": 1, "loopType": "loop"}]})");
  ASSERT_TRUE(scene.loaded()) << scene.problems();
  scene.until(0.25);
  scene.object("Star").getComponent<TweenScaleHelper>()->setEnabled(false);
  const float before = scene.at("Star").localScale().x;
  scene.until(0.75);
  EXPECT_GT(scene.at("Star").localScale().x, before + 0.3f);
  EXPECT_EQ(scene.tweensOn("Star"), 1);
}

// The from-operations: the object jumps to the set values when the helper starts, waits there
// for the delay, then goes back to its own values. Axes the helper does not set keep theirs.
struct FromCase {
  const char* name;
  const char* object;  // one scene object named "Thing", starting at `own`
  std::function<Vec3(const fz::Transform&)> read;
  Vec3 own, set;
  friend void PrintTo(const FromCase& c, std::ostream* os) { *os << c.name; }
};

class TweenHelperFrom : public testing::TestWithParam<FromCase> {};

TEST_P(TweenHelperFrom, JumpsAtOnceWaitsOutTheDelayAndComesBack) {
  const FromCase& c = GetParam();
  IdleScene scene(c.object);
  ASSERT_TRUE(scene.loaded()) << scene.problems();
  const fz::Transform& thing = scene.at("Thing");
  scene.engine.runFrame(1.0f / 60.0f);
  expectNear(c.read(thing), c.set);
  scene.until(0.95);
  expectNear(c.read(thing), c.set);
  scene.until(1.5);
  const Vec3 halfway = c.read(thing);
  EXPECT_NE(halfway, c.set);
  EXPECT_NE(halfway, c.own);
  scene.until(2.05);
  expectNear(c.read(thing), c.own);
  EXPECT_EQ(scene.tweensOn("Thing"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Helpers, TweenHelperFrom,
    testing::Values(FromCase{"Move",
                             R"({"name": "Thing", "position": [1, 1, 5], "components": [
                     {"type": "TweenMoveHelper", "toTransform": "MoveFrom",
                      "EndPoint": [4, -2, 9], "delay": 1, "time": 1}]})",
                             [](const fz::Transform& t) { return t.position(); },
                             {1, 1, 5},
                             {4, -2, 5}},
                    FromCase{"Rotate",
                             R"({"name": "Thing", "rotation": 10, "components": [
                     {"type": "TweenRotateHelper", "toTransform": "RotateFrom",
                      "EndingRotation": [0, 0, 90], "delay": 1, "time": 1}]})",
                             [](const fz::Transform& t) { return t.localEulerAngles(); },
                             {0, 0, 10},
                             {0, 0, 90}},
                    FromCase{"Scale",
                             R"({"name": "Thing", "components": [
                     {"type": "TweenScaleHelper", "toTransform": "ScaleFrom",
                      "EndPoint": [2, 3, 0], "delay": 1, "time": 1}]})",
                             [](const fz::Transform& t) { return t.localScale(); },
                             {1, 1, 1},
                             {2, 3, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Under a parent at (2, 1), scaled 2 and turned 30 degrees: the move helper's end point is in
// world coordinates unless `islocal` is set; the rotate helper always turns to world angles.
struct ParentCase {
  const char* name;
  const char* helper;
  std::function<Vec3(const fz::Transform&)> read;
  Vec3 expected;
  friend void PrintTo(const ParentCase& c, std::ostream* os) { *os << c.name; }
};

class TweenHelperUnderParent : public testing::TestWithParam<ParentCase> {};

TEST_P(TweenHelperUnderParent, EndsWhereItsCoordinatesSay) {
  const ParentCase& c = GetParam();
  IdleScene scene(std::string(R"({"name": "Tray", "position": [2, 1, 0], "scale": 2,
      "rotation": 30, "children": [{"name": "Thing", "components": [)") +
                  c.helper + "]}]}");
  ASSERT_TRUE(scene.loaded()) << scene.problems();
  scene.until(1.1);
  expectNear(c.read(scene.at("Thing")), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Helpers, TweenHelperUnderParent,
    testing::Values(ParentCase{"MoveWorld",
                               R"({"type": "TweenMoveHelper", "EndPoint": [3, 0, 0]})",
                               [](const fz::Transform& t) { return t.position(); },
                               {3, 0, 0}},
                    ParentCase{
                        "MoveLocal",
                        R"({"type": "TweenMoveHelper", "EndPoint": [3, 0, 0], "islocal": true})",
                        [](const fz::Transform& t) { return t.localPosition(); },
                        {3, 0, 0}},
                    ParentCase{"RotateWorldAngles",
                               R"({"type": "TweenRotateHelper", "EndingRotation": [0, 0, 90]})",
                               [](const fz::Transform& t) { return t.localEulerAngles(); },
                               {0, 0, 60}}),
    [](const auto& info) { return std::string(info.param.name); });

// Easing and loop type reach the tween: in-quad over 1 s, ping-pong, from 0 towards 1.
struct ArgumentCase {
  const char* name;
  const char* helper;
  std::function<float(const fz::Transform&)> read;
  float start;
  friend void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.name; }
};

class TweenHelperArguments : public testing::TestWithParam<ArgumentCase> {};

TEST_P(TweenHelperArguments, EasingAndLoopTypeShapeThePasses) {
  const ArgumentCase& c = GetParam();
  IdleScene scene(std::string(R"({"name": "Thing", "components": [)") + c.helper + "]}");
  ASSERT_TRUE(scene.loaded()) << scene.problems();
  const fz::Transform& thing = scene.at("Thing");
  scene.until(kMovesFrom + 0.5);
  EXPECT_NEAR(c.read(thing), c.start + 0.25f, 1e-3);  // in-quad: a quarter of the way
  scene.until(kMovesFrom + 1.25);                     // on the way back
  EXPECT_NEAR(c.read(thing), c.start + 0.5625f, 1e-3);
  scene.until(kMovesFrom + 2.5);
  EXPECT_NEAR(c.read(thing), c.start + 0.25f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Helpers, TweenHelperArguments,
    testing::Values(ArgumentCase{"Move",
                                 R"({"type": "TweenMoveHelper", "EndPoint": [1, 0, 0],
                                     "EaseType": "inQuad", "loopType": "pingPong"})",
                                 [](const fz::Transform& t) { return t.position().x; }, 0},
                    ArgumentCase{
                        "Rotate",
                        R"({"type": "TweenRotateHelper", "EndingRotation": [0, 0, 100],
                                     "EaseType": "inQuad", "loopType": "pingPong"})",
                        [](const fz::Transform& t) { return t.localEulerAngles().z / 100; }, 0},
                    ArgumentCase{"Scale",
                                 R"({"type": "TweenScaleHelper", "EndPoint": [2, 2, 0],
                                     "EaseType": "inQuad", "loopType": "pingPong"})",
                                 [](const fz::Transform& t) { return t.localScale().y; }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A move helper with playOnce plays its move once, not looping, whatever its loop type: the
// whole first pass, delay included, runs before the second move, which goes on from where the
// object stands in the move's own coordinates, so nothing pulls it back or off elsewhere.
TEST(TweenHelper, PlayOnceMovesOnceAndStaysAtTheEndPoint) {
  IdleScene scene(R"(
    {"name": "Free", "components": [{"type": "TweenMoveHelper", "playOnce": true,
        "EndPoint": [3, 0, 0], "delay": 0.5, "time": 1, "loopType": "pingPong"}]},
    {"name": "Tray", "position": [2, 1, 0], "children": [
      {"name": "Held", "components": [{"type": "TweenMoveHelper", "playOnce": true,
          "EndPoint": [3, 0, 0], "islocal": true, "time": 1}]}]})");
  ASSERT_TRUE(scene.loaded()) << scene.problems();
  scene.until(0.45);
  EXPECT_EQ(scene.at("Free").position().x, 0);  // waiting out the delay
  scene.until(1.55);
  EXPECT_NEAR(scene.at("Free").position().x, 3, 1e-3);
  expectNear(scene.at("Held").position(), {5, 1, 0});
  scene.until(4.0);
  EXPECT_NEAR(scene.at("Free").position().x, 3, 1e-3);
  expectNear(scene.at("Held").position(), {5, 1, 0});
  EXPECT_EQ(scene.tweensOn("Free"), 0);
  EXPECT_EQ(scene.tweensOn("Held"), 0);
}

// A step that removes the idle animation half-way and puts the item somewhere else owns the
// item from then on: the play-once sequence starts no second move that would hold the item
// where it was when the step moves it on again.
TEST(TweenHelper, PlayOnceLeavesAnItemAloneThatAStepHasTakenOver) {
  IdleScene scene(R"({"name": "Spoon", "components": [{"type": "TweenMoveHelper",
      "playOnce": true, "EndPoint": [3, 0, 0], "time": 1}]})");
  ASSERT_TRUE(scene.loaded()) << scene.problems();
  scene.until(0.5);
  GameObject& spoon = scene.object("Spoon");
  scene.engine.destroy(*spoon.getComponent<RunningTween>());
  spoon.transform().setPosition({-4, 2, 0});
  scene.until(1.3);
  spoon.transform().setPosition({0, -3, 0});
  scene.until(3.0);
  EXPECT_EQ(scene.tweensOn("Spoon"), 0);
  expectNear(spoon.transform().position(), {0, -3, 0});
}

}  // namespace
}  // namespace fizzy
