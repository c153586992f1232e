// Every press answers. A press on something that does not take it now (an item whose turn has
// not come, a target, a greyed button) and a drag that starts on a button only a tap works make
// what was pressed wobble a little, with the soft "not yet"; a right move never does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "interaction/Wobble.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Button.h"
#include "support/GameHarness.h"
#include "support/RunProgram.h"
#include "support/ShippedScenes.h"

namespace {

using testing_support::GameHarness;

const std::string kNotYet = "sound play \"not yet\"";

std::string autoplayOf(int scene) {
  return testing_support::readFile(std::string(FIZZY_BUILD_CONTENT_DIR) + "/autoplay/" +
                                   std::to_string(scene) + ".txt");
}

float angleOf(const fz::GameObject& object) {
  return object.transform().localEulerAngles().z;
}

// The widest swing of the object away from `rest` over the next second; it must end on `rest`.
float widestSwing(GameHarness& game, const fz::GameObject& object, float rest) {
  float widest = 0;
  for (int frame = 0; frame < 60; ++frame) {
    game.frames(1);
    widest = std::max(widest, std::abs(angleOf(object) - rest));
  }
  EXPECT_EQ(angleOf(object), rest) << "it settles back on its own angle";
  return widest;
}

// ---- presses that do nothing now -------------------------------------------------------------

struct Press {
  const char* name;
  int scene;
  const char* play;       // script lines up to the moment of the press
  const char* pressed;    // tapped where it is seen
  const char* answering;  // what answers: what is seen on top there
  bool shakes;            // false for what a step's chain moves: the sound alone
};

void PrintTo(const Press& c, std::ostream* os) {
  *os << c.name;
}

const char* const kBalloonToTheSpoon = "wait 2.3\ndrag \"Vinegar botle\" Bottle\nwait 7.8";
const char* const kLemonWaitsForNail1 = "wait 4.3";
const char* const kRainbowToTheColours =
    "wait 3.6\n"
    "drag Jug Beaker3\nwait 6.6\ndrag Jug Beaker2\nwait 6.6\ndrag Jug Beaker1\nwait 7.6\n"
    "drag Front Beaker3\nwait 6.1\ndrag Front Beaker2\nwait 6.1\ndrag Front Beaker1\nwait 8.1";

// clang-format off
const Press kPresses[] = {
    {"ALemon", shipped::kLemon, kLemonWaitsForNail1, "Lemon 2", "Lemon 2", true},
    {"TheBulbHolder", shipped::kLemon, kLemonWaitsForNail1, "Bulb", "Bulb", true},
    {"TheBoatsBottle", shipped::kRcBoat, "wait 2.3", "Bottle", "Bottle", true},
    {"TheDrillWhileItDrills", shipped::kRcBoat, "wait 2.3\ndrag Drill Bottle\nwait 1.0",
     "Drill", "Drill", false},
    {"TheFunnelBeforeItsTurn", shipped::kBalloon, kBalloonToTheSpoon, "Funnel", "Funnel", true},
    {"TheBowlBeforeTheSpoonsTurn", shipped::kBalloon,  // the bowl is in, the spoon on its way
     "wait 2.3\ndrag \"Vinegar botle\" Bottle\nwait 6.3", "Bowl", "Bowl", true},
    {"AGreyedBeaker", shipped::kRainbow, "wait 3.6", "Beaker1", "Beaker1", true},
    {"AColourBeakerBeforeItsTurn", shipped::kRainbow, kRainbowToTheColours, "ColorBeaker2",
     "ColorBeaker2", true},
    {"ABeakerWhoseTurnHasNotCome", shipped::kWalkingWater, "wait 5.3", "Front2", "Front2", true},
    {"TheVolcanosBottle", shipped::kVolcano, "wait 2", "Bottle", "Bottle", true},
    {"TheBakingSodaWhileItsStepTipsIt", shipped::kVolcano,  // over the bottle, drawn on top
     "wait 2\ndrag \"Baking soda\" Bottle\nwait 1.0", "Baking soda", "Baking soda", false},
};
// clang-format on

class NotYetPress : public ::testing::TestWithParam<Press> {};

TEST_P(NotYetPress, AnswersWithAWobbleAndNotYet) {
  const Press& c = GetParam();
  GameHarness game(c.scene);
  ASSERT_TRUE(game.run(c.play)) << game.error();
  const fz::GameObject* answering = game.find(c.answering);
  ASSERT_NE(answering, nullptr);
  const float rest = angleOf(*answering);
  game.clearTrace();

  ASSERT_TRUE(game.tapAt(c.pressed)) << game.error();
  EXPECT_EQ(game.eventsStartingWith("sound play"), std::vector<std::string>{kNotYet});
  const fizzy::Wobble* wobble = answering->getComponent<fizzy::Wobble>();
  if (!c.shakes) {
    EXPECT_EQ(wobble, nullptr) << "a shake would fight the chain";
    return;
  }
  ASSERT_NE(wobble, nullptr);
  EXPECT_TRUE(wobble->wobbling());
  const float widest = widestSwing(game, *answering, rest);
  EXPECT_GT(widest, 3.0f);
  EXPECT_LT(widest, 10.0f) << "a small wobble";
  EXPECT_EQ(game.timesTraced(kNotYet), 1);
}

INSTANTIATE_TEST_SUITE_P(Experiments, NotYetPress, ::testing::ValuesIn(kPresses),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a drag that starts on a button only a tap works -----------------------------------------

struct ButtonDrag {
  const char* name;
  int scene;
  std::string play;
  const char* button;
};

void PrintTo(const ButtonDrag& c, std::ostream* os) {
  *os << c.name;
}

const ButtonDrag kButtonDrags[] = {
    {"TheFunnel", shipped::kBalloon,
     "wait 2.3\ndrag \"Vinegar botle\" Bottle\nwait 7.8\ndrag Spoon Bowl\nwait 3.1\n"
     "drag Spoon Baloon\nwait 3.2",
     "Funnel"},
    {"AStirringBeaker", shipped::kRainbow,
     std::string(kRainbowToTheColours) +
         "\ndrag ColorBeaker1 Beaker3\nwait 6.6\ndrag ColorBeaker2 Beaker2\nwait 6.6\n"
         "drag ColorBeaker3 Beaker1\nwait 7.3\nwait 6.5",  // and the ad break
     "Beaker3"},
};

class NotYetButtonDrag : public ::testing::TestWithParam<ButtonDrag> {};

// Dragged away, the button answers as soon as the finger has left it, and lets go without a
// click; tapped, it works as ever.
TEST_P(NotYetButtonDrag, AnswersAsTheFingerLeavesAndClicksNothing) {
  const ButtonDrag& c = GetParam();
  GameHarness game(c.scene);
  ASSERT_TRUE(game.run(c.play)) << game.error();
  fz::GameObject* object = game.find(c.button);
  ASSERT_NE(object, nullptr);
  ASSERT_TRUE(object->getComponent<fz::Button>()->interactable) << "its turn has come";
  const fz::Vec3 at = object->transform().position();
  const float rest = angleOf(*object);
  game.clearTrace();

  ASSERT_TRUE(game.press(c.button)) << game.error();
  EXPECT_EQ(game.timesTraced(kNotYet), 0) << "a press on it is the start of a tap";
  std::ostringstream away;
  away << "move " << at.x + 1.5f << " " << std::max(at.y - 2.0f, -5.0f);
  ASSERT_TRUE(game.run(away.str())) << game.error();
  EXPECT_EQ(game.timesTraced(kNotYet), 1);
  EXPECT_GT(widestSwing(game, *object, rest), 3.0f);
  ASSERT_TRUE(game.release()) << game.error();
  game.frames(2);
  EXPECT_EQ(game.eventsStartingWith("sound play"), std::vector<std::string>{kNotYet});
  EXPECT_TRUE(object->getComponent<fz::Button>()->interactable) << "it did not click";

  ASSERT_TRUE(game.click(c.button)) << game.error();
  EXPECT_TRUE(game.traced("sound play \"Clicked\""));
  EXPECT_EQ(game.timesTraced(kNotYet), 1);
}

INSTANTIATE_TEST_SUITE_P(Experiments, NotYetButtonDrag, ::testing::ValuesIn(kButtonDrags),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- right moves and the pause panel ---------------------------------------------------------

class NotYetRightMoves : public ::testing::TestWithParam<int> {};

// Every drag, tap and click of the experiment's own play is a right move.
TEST_P(NotYetRightMoves, TheWholePlayIsNeverAnsweredSo) {
  GameHarness game(GetParam());
  fizzy::ScriptRunner runner(game.engine, game.hooks());
  ASSERT_TRUE(runner.run(autoplayOf(GetParam()), "autoplay")) << runner.error();
  EXPECT_EQ(game.timesTraced(kNotYet), 0);
}

INSTANTIATE_TEST_SUITE_P(Experiments, NotYetRightMoves,
                         ::testing::Values(shipped::kBalloon, shipped::kLemon, shipped::kRainbow,
                                           shipped::kRcBoat, shipped::kWalkingWater,
                                           shipped::kVolcano),
                         [](const auto& info) { return "Scene" + std::to_string(info.param); });

// Taps that are right, and any tap while the pause panel stands over the scene: no answer.
struct Quiet {
  const char* name;
  int scene;
  const char* play;
  const char* tapped;
};

void PrintTo(const Quiet& c, std::ostream* os) {
  *os << c.name;
}

const Quiet kQuiet[] = {
    // picked up and put back
    {"AnItemWhoseTurnItIs", shipped::kVolcano, "wait 2", "Baking soda"},
    {"TheFunnelAtItsTurn", shipped::kBalloon, kButtonDrags[0].play.c_str(), "Funnel"},
    {"ALemonWhileThePausePanelIsOpen", shipped::kLemon,
     "wait 4.3\nclick \"Pause button\"\nwait 0.5", "Lemon 2"},
};

class NotYetQuiet : public ::testing::TestWithParam<Quiet> {};

TEST_P(NotYetQuiet, TheTapIsNotAnsweredSo) {
  const Quiet& c = GetParam();
  GameHarness game(c.scene);
  ASSERT_TRUE(game.run(c.play)) << game.error();
  ASSERT_TRUE(game.tapAt(c.tapped)) << game.error();
  game.advance(1.0);
  EXPECT_EQ(game.timesTraced(kNotYet), 0);
}

INSTANTIATE_TEST_SUITE_P(Taps, NotYetQuiet, ::testing::ValuesIn(kQuiet),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
