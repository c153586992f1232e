#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "interaction/Drag.h"
#include "interaction/StepModelScene.h"
#include "platform/core/GameObject.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/RunningTween.h"

namespace steptest {
namespace {

using fz::Vec2;
using fz::Vec3;

const std::string kClicked = "sound play \"Clicked\"";
const std::string kSpoonAtJarNote = "log info \"spoon at the jar\"";

void expectAt(Vec3 actual, const float (&place)[2]) {
  EXPECT_NEAR(actual.x, place[0], 1e-3f);
  EXPECT_NEAR(actual.y, place[1], 1e-3f);
}

class StepModelTest : public StepSceneTest {
 protected:
  void spoonArrives() { game->advance(1.2); }
  // Spoon into the jar; its chain ends with the salt slid in and armed.
  void spoonIntoJar() {
    spoonArrives();
    ASSERT_TRUE(game->drag("Spoon", "Jar")) << game->error();
    game->advance(2.6);
    ASSERT_TRUE(shapeOn("Salt"));
  }
  // Salt (with its lid on) into the bowl, in small steps of the finger; returns in the frame the
  // salt's row took it.
  void saltIntoBowlUntilTaken() {
    const Vec3 from = position("Salt");
    const Vec3 to = position("Bowl");
    ASSERT_NO_FATAL_FAILURE(pressAt(from.xy()));
    for (int step = 1; step <= 10 && drag("Salt").isColide; ++step) {
      const float t = static_cast<float>(step) / 10;
      ASSERT_NO_FATAL_FAILURE(moveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
    }
    ASSERT_FALSE(drag("Salt").isColide) << "the salt never reached the bowl";
  }
};

TEST_F(StepModelTest, StartUpChainSlidesTheFirstItemInThenShowsItsIndicator) {
  EXPECT_TRUE(game->traced("rating event 1"));  // the manager's visit count
  EXPECT_FALSE(object("Indicator").activeSelf());
  spoonArrives();
  EXPECT_NEAR(position("Spoon").x, kSpoonSlideInX, 1e-3f);
  EXPECT_TRUE(object("Indicator").activeSelf());
  EXPECT_TRUE(game->traced("sound play \"in\""));
}

TEST_F(StepModelTest, OnlyTheScenesFirstHandlerRunsTheStartUp) {
  spoonArrives();  // the jar and the bowl both carry a handler
  EXPECT_EQ(game->timesTraced("sound play \"in\""), 1);
}

TEST_F(StepModelTest, ItemOnTheWrongTargetMatchesNothingAndGoesBack) {
  spoonArrives();
  const Vec3 pickUp = position("Spoon");
  ASSERT_NO_FATAL_FAILURE(pressAt(pickUp.xy()));
  ASSERT_NO_FATAL_FAILURE(moveTo(position("Bowl").xy()));
  EXPECT_TRUE(drag("Spoon").isColide);  // still in the hand
  ASSERT_NO_FATAL_FAILURE(release());
  game->advance(0.6);
  EXPECT_NEAR(position("Spoon").x, pickUp.x, 1e-3f);
  EXPECT_NEAR(position("Spoon").y, pickUp.y, 1e-3f);
  EXPECT_EQ(game->timesTraced(kClicked), 0);
  EXPECT_TRUE(object("Indicator").activeSelf());
  EXPECT_FALSE(shapeOn("Salt"));
}

TEST_F(StepModelTest, ARowFiresWhenTheHeldItemTouchesItsTargetNotAtTheRelease) {
  spoonArrives();
  ASSERT_NO_FATAL_FAILURE(pressAt(position("Spoon").xy()));
  ASSERT_NO_FATAL_FAILURE(moveTo(position("Jar").xy()));
  // The finger is still down: the row has taken the spoon out of play.
  EXPECT_EQ(game->timesTraced(kClicked), 1);
  EXPECT_FALSE(drag("Spoon").isColide);
  EXPECT_FALSE(shapeOn("Spoon"));
  EXPECT_FALSE(object("Indicator").activeSelf());
  EXPECT_EQ(object("Spoon").getComponent<fz::RunningTween>(), nullptr);  // idle removed
  ASSERT_NO_FATAL_FAILURE(release());
  EXPECT_EQ(game->timesTraced(kClicked), 1);
  game->advance(0.8);
  expectAt(position("Spoon"), kSpoonAtJar);
}

TEST_F(StepModelTest, EveryRowIsTestedOnItsOwnSoTwoRowsOfOneContactBothRun) {
  spoonArrives();
  ASSERT_TRUE(game->drag("Spoon", "Jar")) << game->error();
  EXPECT_EQ(game->timesTraced(kClicked), 1);         // row 1, which clears the flag ...
  EXPECT_EQ(game->timesTraced(kSpoonAtJarNote), 1);  // ... and row 2, which does not test it
}

TEST_F(StepModelTest, ATakenItemWhoseShapeComesBackOnItsTargetMatchesNothing) {
  ASSERT_NO_FATAL_FAILURE(spoonIntoJar());
  // Step 1.c enabled the spoon's shape where it lies on the jar: a new contact (row 2 notes it)
  // that row 1 refuses, the flag being clear.
  EXPECT_TRUE(shapeOn("Spoon"));
  EXPECT_EQ(game->timesTraced(kSpoonAtJarNote), 2);
  EXPECT_EQ(game->timesTraced(kClicked), 1);
  EXPECT_EQ(game->timesTraced("sound play \"asset move\""), 1);
}

TEST_F(StepModelTest, TwoContactsInOneFrameStartTwoChainsThatKeepTheirOwnItems) {
  ASSERT_NO_FATAL_FAILURE(spoonIntoJar());
  ASSERT_NO_FATAL_FAILURE(saltIntoBowlUntilTaken());
  // The lid touched the bowl in the same frame as the salt under it.
  fz::GameObject& lid = object("Lid");
  EXPECT_EQ(lid.transform().parent(), nullptr);
  EXPECT_FALSE(shapeOn("Lid"));
  ASSERT_NO_FATAL_FAILURE(release());
  game->advance(1.0);
  fz::GameObject& salt = object("Salt");
  expectAt(salt.transform().position(), kSaltInBowl);
  expectAt(lid.transform().position(), kLidAside);
  EXPECT_FLOAT_EQ(salt.transform().localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(lid.transform().localScale().x, 0.5f);
  EXPECT_FALSE(salt.activeSelf());
  EXPECT_FALSE(lid.activeSelf());
}

TEST_F(StepModelTest, TheEndPlaysFireworksShowsNextAndNextLeavesWithTheProgressRule) {
  ASSERT_NO_FATAL_FAILURE(spoonIntoJar());
  ASSERT_NO_FATAL_FAILURE(saltIntoBowlUntilTaken());
  ASSERT_NO_FATAL_FAILURE(release());
  game->advance(1.0);
  EXPECT_TRUE(object("Fireworks").getComponent<fz::ParticleSystem>()->isPlaying());
  EXPECT_TRUE(game->traced("sound play \"play\""));
  ASSERT_TRUE(object("next").activeInHierarchy());

  game->clearTrace();
  ASSERT_TRUE(game->click("next")) << game->error();
  const auto events = game->events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], "pref set UnlockScene 1");  // the balloon's rule, from 0
  EXPECT_EQ(events[1], kClicked);
  EXPECT_TRUE(game->waitForScene(fizzy::scenes::kLoading));
  EXPECT_TRUE(game->waitForScene(fizzy::scenes::kSelection));
}

// A child grabs the spoon on its way in: the slide ends there, in the hand, and its chain goes
// on at once (the hint shows). Let go where nothing takes it, the spoon flies to where the slide
// was taking it, not back to where it was caught.
TEST_F(StepModelTest, AnItemGrabbedWhileItSlidesInEndsItsSlideThereAndItsChainGoesOn) {
  game->advance(0.4);
  const float grabbedAt = position("Spoon").x;
  ASSERT_GT(grabbedAt, -9.5f);  // in view, on its way
  ASSERT_LT(grabbedAt, kSpoonSlideInX - 0.5f);
  ASSERT_NO_FATAL_FAILURE(pressAt(position("Spoon").xy()));
  EXPECT_TRUE(object("Indicator").activeSelf()) << "the slide's end came with the grab";
  game->advance(0.5);
  EXPECT_NEAR(position("Spoon").x, grabbedAt, 1e-3f) << "held, not sliding on";
  ASSERT_NO_FATAL_FAILURE(moveTo({0, -4}));
  ASSERT_NO_FATAL_FAILURE(release());
  game->advance(1.0);
  EXPECT_NEAR(position("Spoon").x, kSpoonSlideInX, 1e-3f);
  EXPECT_NEAR(position("Spoon").y, -2, 1e-3f);
  EXPECT_TRUE(object("Indicator").activeSelf());
  EXPECT_EQ(game->timesTraced("sound play \"in\""), 1) << "one slide, not a second";
  // The step itself still works.
  ASSERT_TRUE(game->drag("Spoon", "Jar")) << game->error();
  EXPECT_EQ(game->timesTraced(kClicked), 1);
}

struct CounterCase {
  int counter;
  bool matches;
};

void PrintTo(const CounterCase& c, std::ostream* out) {
  *out << "Counter " << c.counter << (c.matches ? " matches" : " does not match");
}

class StepModelConditionTest : public StepModelTest,
                               public ::testing::WithParamInterface<CounterCase> {};

TEST_P(StepModelConditionTest, ARowsExtraConditionGatesIt) {
  object("Lab").getComponent<StepTestManager>()->Counter = GetParam().counter;
  const Vec3 start = position("Stone");
  ASSERT_TRUE(game->drag("Stone", "Jar")) << game->error();
  EXPECT_EQ(game->traced("log info \"stone in the jar\""), GetParam().matches);
  const bool returned = std::abs(position("Stone").x - start.x) < 1e-3f;
  EXPECT_EQ(returned, !GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(Counter, StepModelConditionTest,
                         ::testing::Values(CounterCase{0, false}, CounterCase{1, true},
                                           CounterCase{2, false}));

// The stone's step leaves its trigger shape on while its chain carries it to the jar. Whatever
// the child does to it meanwhile, the chain goes on to its end, and the stone is the child's
// again afterwards.
struct Meddling {
  const char* name;
  std::function<void(testing_support::GameHarness&)> act;
  friend void PrintTo(const Meddling& m, std::ostream* os) { *os << m.name; }
};

class StepModelGuardTest : public StepModelTest, public ::testing::WithParamInterface<Meddling> {};

TEST_P(StepModelGuardTest, AnItemItsStepHoldsIgnoresPressesUntilTheChainEnds) {
  object("Lab").getComponent<StepTestManager>()->Counter = 1;
  ASSERT_TRUE(game->drag("Stone", "Jar")) << game->error();
  game->advance(0.3);
  ASSERT_TRUE(shapeOn("Stone"));
  GetParam().act(*game);
  game->advance(kStoneChainSeconds);
  EXPECT_TRUE(game->traced("log info \"stone rests in the jar\""));
  expectAt(position("Stone"), kStoneInJar);
  EXPECT_FALSE(drag("Stone").isColide);
  // Handed back: a new press picks it up.
  ASSERT_TRUE(game->press("Stone")) << game->error();
  EXPECT_TRUE(drag("Stone").isColide);
}

INSTANTIATE_TEST_SUITE_P(Presses, StepModelGuardTest,
                         ::testing::Values(Meddling{"Tap",
                                                    [](testing_support::GameHarness& g) {
                                                      ASSERT_TRUE(g.click("Stone")) << g.error();
                                                    }},
                                           Meddling{"DragAway",
                                                    [](testing_support::GameHarness& g) {
                                                      ASSERT_TRUE(g.drag("Stone", "Crate"))
                                                          << g.error();
                                                    }},
                                           Meddling{"HoldDownAWhile",
                                                    [](testing_support::GameHarness& g) {
                                                      ASSERT_TRUE(g.press("Stone")) << g.error();
                                                      g.advance(0.2);
                                                      ASSERT_TRUE(g.release()) << g.error();
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace steptest
