// A child grabs things the moment they appear. An item caught while a chain slides it in, with
// its trigger shape already on, ends its slide in the hand; what the chain does at the slide's
// end still happens (its step's hint shows), and let go in empty space it comes to rest where the
// slide was bringing it, on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>

#include "app/ScriptRunner.h"
#include "interaction/Drag.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/WorldShape.h"
#include "platform/nodes/Collider2D.h"
#include "platform/tween/Tweens.h"
#include "support/GameHarness.h"
#include "support/RunProgram.h"
#include "support/ShippedScenes.h"

namespace {

using testing_support::GameHarness;

// One item that can be grabbed while it slides in: the play that brings it, into its slide.
struct EarlyGrab {
  const char* name;
  int scene;
  const char* playIntoTheSlide;  // script lines
  const char* item;
  float slidesToX;  // the local x its slide takes it to
  const char* hint;
};

void PrintTo(const EarlyGrab& c, std::ostream* os) {
  *os << c.item;
}

// Found by reading every experiment's chains: each slideIn (and slideInAndArm) whose item's
// trigger shape is already on while it slides. The lemon's nails and coins keep their shapes on
// from the start (they are the clips' targets later); the boat's first straw and the volcano's
// baking soda have theirs on in the scene. Every other slid item has its shape switched on by
// the chain, at the slide's end.
const EarlyGrab kEarlyGrabs[] = {
    {"LemonNail2", shipped::kLemon,
     "wait 4.3\n"
     "drag \"Nail 1\" \"Lemon 1\"\n"
     "wait 1.9",
     "Nail 2", -570, "Indicator 2"},
    {"LemonNail3", shipped::kLemon,
     "wait 4.3\n"
     "drag \"Nail 1\" \"Lemon 1\"\nwait 2.7\n"
     "drag \"Nail 2\" \"Lemon 2\"\nwait 1.9",
     "Nail 3", -570, "Indicator 3"},
    {"LemonCoin1", shipped::kLemon,
     "wait 4.3\n"
     "drag \"Nail 1\" \"Lemon 1\"\nwait 2.7\n"
     "drag \"Nail 2\" \"Lemon 2\"\nwait 2.7\n"
     "drag \"Nail 3\" \"Lemon 3\"\nwait 1.9",
     "Coin 1", -570, "Indicator 1"},
    {"LemonCoin2", shipped::kLemon,
     "wait 4.3\n"
     "drag \"Nail 1\" \"Lemon 1\"\nwait 2.7\n"
     "drag \"Nail 2\" \"Lemon 2\"\nwait 2.7\n"
     "drag \"Nail 3\" \"Lemon 3\"\nwait 2.7\n"
     "drag \"Coin 1\" \"Lemon 1\"\nwait 1.9",
     "Coin 2", -570, "Indicator 2"},
    {"LemonCoin3", shipped::kLemon,
     "wait 4.3\n"
     "drag \"Nail 1\" \"Lemon 1\"\nwait 2.7\n"
     "drag \"Nail 2\" \"Lemon 2\"\nwait 2.7\n"
     "drag \"Nail 3\" \"Lemon 3\"\nwait 2.7\n"
     "drag \"Coin 1\" \"Lemon 1\"\nwait 2.7\n"
     "drag \"Coin 2\" \"Lemon 2\"\nwait 1.9",
     "Coin 3", -570, "Indicator 3"},
    {"BoatStraw1", shipped::kRcBoat,
     "wait 2.3\n"
     "drag Drill Bottle\nwait 2.5\n"
     "drag Drill Bottle\nwait 2.5\n"
     "drag Drill Bottle\nwait 2.5\n"
     "drag Drill Bottle\nwait 3.4",  // the fourth hole, the drill's exit, half the straw's way
     "Straw1", -570, "Indicator"},
    {"VolcanoBakingSoda", shipped::kVolcano, "wait 1.4", "Baking soda", -580, "Indicator"},
};

// Nothing takes an item here in any of these scenes.
constexpr const char* kEmptySpace = "move 0 4.6";
constexpr float kMidSlide = 30;  // design pixels short of the slide's end at least

class EarlyGrabTest : public ::testing::TestWithParam<EarlyGrab> {};

TEST_P(EarlyGrabTest, LetGoInEmptySpaceItRestsAtItsSlidesEndAndItsHintShows) {
  const EarlyGrab& c = GetParam();
  GameHarness game(c.scene);
  ASSERT_TRUE(game.run(c.playIntoTheSlide)) << game.error();
  fz::GameObject* item = game.find(c.item);
  fz::GameObject* hint = game.find(c.hint);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(hint, nullptr);
  const float caughtAt = item->transform().localPosition().x;
  ASSERT_LT(caughtAt, c.slidesToX - kMidSlide) << "still on its way in";
  ASSERT_FALSE(hint->activeInHierarchy());
  game.clearTrace();

  ASSERT_TRUE(game.press(c.item)) << game.error();
  EXPECT_TRUE(hint->activeInHierarchy()) << "the slide's end came with the grab";
  ASSERT_TRUE(game.run(kEmptySpace)) << game.error();
  ASSERT_TRUE(game.release()) << game.error();
  game.advance(1.0);

  EXPECT_EQ(game.timesTraced("sound play \"fly back\""), 1) << "nothing took it";
  EXPECT_NEAR(item->transform().localPosition().x, c.slidesToX, 0.5f);
  EXPECT_TRUE(game.onScreen(c.item));
  EXPECT_TRUE(hint->activeInHierarchy());
  EXPECT_TRUE(item->getComponent<fz::Collider2D>()->enabled()) << "it can be taken again";
}

INSTANTIATE_TEST_SUITE_P(EveryExperiment, EarlyGrabTest, ::testing::ValuesIn(kEarlyGrabs),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the table is complete ---------------------------------------------------------------------

bool inView(const fz::Collider2D& shape) {
  const fz::WorldBounds bounds = shape.worldShape().bounds();
  return bounds.overlaps({{-9.6f, -5.4f}, {9.6f, 5.4f}});
}

// The items a child could grab while a tween moves them, frame by frame through the
// experiment's own autoplay: free to be picked up, their shape on and in view, and moving.
std::set<std::string> grabbableWhileMoving(int scene) {
  GameHarness game(scene);
  std::set<std::string> seen;
  fizzy::ScriptRunner::Hooks hooks = game.hooks();
  hooks.frame = [&game, &seen, frame = hooks.frame] {
    frame();
    const fz::Tweens* tweens = game.engine.findService<fz::Tweens>();
    for (fizzy::Drag* drag : game.engine.findObjectsOfType<fizzy::Drag>()) {
      fz::GameObject& item = drag->gameObject();
      const fz::Collider2D* shape = item.getComponent<fz::Collider2D>();
      if (drag->takesPresses() && !drag->isColide && shape && shape->enabled() && inView(*shape) &&
          tweens && tweens->countOf(item) > 0)
        seen.insert(item.name);
    }
  };
  fizzy::ScriptRunner runner(game.engine, hooks);
  const std::string script = testing_support::readFile(
      std::string(FIZZY_BUILD_CONTENT_DIR) + "/autoplay/" + std::to_string(scene) + ".txt");
  EXPECT_TRUE(runner.run(script, "autoplay")) << runner.error();
  return seen;
}

class EarlyGrabTable : public ::testing::TestWithParam<int> {};

TEST_P(EarlyGrabTable, NamesEveryItemThatCanBeGrabbedWhileItSlidesIn) {
  std::set<std::string> listed;
  for (const EarlyGrab& c : kEarlyGrabs)
    if (c.scene == GetParam()) listed.insert(c.item);
  EXPECT_EQ(grabbableWhileMoving(GetParam()), listed);
}

INSTANTIATE_TEST_SUITE_P(EveryExperiment, EarlyGrabTable,
                         ::testing::Values(shipped::kBalloon, shipped::kLemon, shipped::kRainbow,
                                           shipped::kRcBoat, shipped::kWalkingWater,
                                           shipped::kVolcano),
                         [](const auto& info) { return "Scene" + std::to_string(info.param); });

}  // namespace
