#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "flow/LoadingScene.h"
#include "flow/SceneIndex.h"
#include "flow/SettingController.h"
#include "interaction/Drag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Button.h"
#include "platform/nodes/Collider2D.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/store/KeyValueStore.h"
#include "support/ExperimentTest.h"
#include "support/LinkTable.h"
#include "support/ShippedScenes.h"

namespace {

using testing_support::dropForStep;
using testing_support::expectLinkEnds;
using testing_support::ExperimentTest;
using testing_support::kClicked;
using testing_support::kSettle;
using testing_support::LinkEnd;
using testing_support::Step;
using V = fz::Vec3;

// The four drops of the balloon; the funnel is pressed between the third and the fourth.
constexpr Step kVinegar{"Vinegar botle", "Bottle", 7.44};  // pour, leave, bowl, balloon, spoon in
constexpr Step kScoop{"Spoon", "Bowl", 2.74};              // into the soda, heap, bowl leaves
constexpr Step kTip{"Spoon", "Baloon", 2.9};               // over the funnel, tip, spoon leaves
constexpr Step kFit{"Baloon", "Bottle", 6.8};              // on, bottle to the middle, blow up
constexpr double kStartUpSeconds = 2.0;  // the bottle in (1 s), then the vinegar (1 s)
constexpr double kFunnelSeconds = 0.6;

class Balloon : public ExperimentTest {
 protected:
  Balloon() : ExperimentTest(shipped::kBalloon) {}

  // The hints are also their items' `ind`: a step hides their picture, not the object.
  bool hintSeen(const std::string& name) {
    const fz::Image* image = object(name).getComponent<fz::Image>();
    return active(name) && image && image->enabled();
  }
  fizzy::Drag* dragOf(const std::string& name) { return object(name).getComponent<fizzy::Drag>(); }
  fz::Button* funnelButton() { return object("Funnel").getComponent<fz::Button>(); }

  void startUp() { game.advance(kStartUpSeconds + kSettle); }
  void openFunnel() {
    ASSERT_TRUE(game.click("Funnel")) << game.error();
    game.advance(kFunnelSeconds + kSettle);
  }
};

// ---- where every link leaves its objects ---------------------------------------------------

// The bench the items stand on is at x -2.11 in the world; the bottle's place at y -0.4.
const std::vector<LinkEnd> kStartUpLinks = {
    {"0.1", 1.0, {{.object = "Bottle", .localX = -427}}},
    {"0.2, 0.3",
     2.0,
     {{.object = "Vinegar botle", .localX = 448}, {.object = "Vinegar hint", .shown = true}}},
};

const std::vector<LinkEnd> kVinegarLinks = {
    {"1.a", 0.34, {{.object = "Vinegar botle", .local = V{-216, 310, 0}}}},
    {"1.b", 0.94, {{.object = "Vinegar botle", .angle = 75}}},
    {"1.c delay", 1.9, {{.object = "Vinegar level", .fill = 0}}},
    {"1.c", 3.94, {{.object = "Vinegar level", .fill = 1}}},
    {"1.d", 4.54, {{.object = "Vinegar botle", .angle = 0}}},
    {"1.e", 5.04, {{.object = "Vinegar botle", .worldX = 30}}},
    {"1.f",
     6.04,
     {{.object = "Vinegar botle", .shown = false, .shapeOn = false},
      {.object = "Bowl", .localX = -53}}},
    {"1.g", 6.74, {{.object = "Baloon", .localX = 350, .shapeOn = false}}},
    {"1.h, 1.i",
     7.44,
     {{.object = "Spoon", .localX = -58, .shapeOn = true},
      {.object = "Bowl", .shapeOn = true},
      {.object = "Spoon hint", .shown = true}}},
};

const std::vector<LinkEnd> kScoopLinks = {
    {"2.a", 0.34, {{.object = "Spoon", .local = V{92, -211, 0}}}},
    {"2.b", 1.04, {{.object = "Soda heap", .scale = V{1, 1, 1}}}},
    {"2.c delay", 1.9, {{.object = "Bowl", .worldX = -2.64f, .shapeOn = false}}},
    {"2.c, 2.d",
     2.74,
     {{.object = "Bowl", .worldX = 30, .shown = false},
      {.object = "Baloon", .shapeOn = true},
      {.object = "Spoon", .local = V{92, -211, 0}, .shapeOn = true},
      {.object = "Spoon hint 2", .shown = true}}},
};

const std::vector<LinkEnd> kTipLinks = {
    {"3.a", 0.4, {{.object = "Spoon", .local = V{512, 460, 0}, .shapeOn = false}}},
    {"3.b", 0.8, {{.object = "Spoon", .angle = 15}}},
    {"3.c delay",
     2.0,
     {{.object = "Spoon", .angle = 15}, {.object = "Soda heap", .scale = V{0, 0, 0}}}},
    {"3.c", 2.5, {{.object = "Spoon", .angle = 0}}},
    {"3.d, 3.e",
     2.9,
     {{.object = "Spoon", .worldX = 30, .shown = false}, {.object = "Funnel hint", .shown = true}}},
};

const std::vector<LinkEnd> kFunnelLinks = {
    {"F.a, F.b",
     0.6,
     {{.object = "Funnel", .world = V{1.39f, 30, 0}},
      {.object = "Funnel hint", .shown = false},
      {.object = "Balloon hint", .shown = true}}},
};

const std::vector<LinkEnd> kFitLinks = {
    {"4.a", 0.6, {{.object = "Baloon", .local = V{-215, 310, 0}}}},
    {"4.b delay",
     1.5,
     {{.object = "Baloon", .shown = false},
      {.object = "Fitted balloon", .scale = V{1, 1, 1}, .shown = true},
      {.object = "Balloon rim", .shown = true},
      {.object = "Bottle", .local = V{-427, 30, 0}}}},
    {"4.b", 2.8, {{.object = "Bottle", .local = V{0, -190, 0}}}},
    {"4.c, 4.d",
     6.8,
     {{.object = "Fitted balloon", .localY = 474, .scale = V{1.9f, 1.6f, 1}},
      {.object = "next", .shown = true}}},
};

TEST_F(Balloon, EveryLinkLeavesItsObjectsWhereTheChainSays) {
  expectLinkEnds(game, kStartUpLinks, 0);
  EXPECT_TRUE(dragOf("Vinegar botle")->enabled()) << "0.3: the vinegar can be taken";

  const struct {
    Step step;
    const std::vector<LinkEnd>& links;
  } drops[] = {{kVinegar, kVinegarLinks}, {kScoop, kScoopLinks}, {kTip, kTipLinks}};
  for (const auto& drop : drops) {
    SCOPED_TRACE(drop.step.item + std::string(" onto ") + drop.step.target);
    game.advance(kSettle);
    const double took = dropForStep(game, drop.step.item, drop.step.target);
    ASSERT_GE(took, 0);
    expectLinkEnds(game, drop.links, took);
  }
  EXPECT_TRUE(funnelButton()->interactable) << "3.e: the funnel can be opened";

  game.advance(kSettle);
  ASSERT_TRUE(game.click("Funnel")) << game.error();
  expectLinkEnds(game, kFunnelLinks, game.engine.time().time);
  ASSERT_NE(dragOf("Baloon"), nullptr) << "F.b: the balloon is an item";
  EXPECT_EQ(dragOf("Baloon")->ind.get(), game.find("Balloon hint"));

  game.advance(kSettle);
  const double took = dropForStep(game, kFit.item, kFit.target);
  ASSERT_GE(took, 0);
  expectLinkEnds(game, kFitLinks, took);
  EXPECT_FALSE(object("Fizz").getComponent<fz::ParticleSystem>()->isEmitting());
  EXPECT_TRUE(object("Fireworks").getComponent<fz::ParticleSystem>()->isPlaying());
}

// ---- the whole experiment, as a child plays it --------------------------------------------

TEST_F(Balloon, FourDropsAndTheFunnelBlowUpTheBalloonAndNextGoesBackToTheCarousel) {
  startUp();
  play(kVinegar);
  play(kScoop);
  play(kTip);
  openFunnel();
  play(kFit);
  EXPECT_TRUE(active("next"));

  // Every sound of the play, in order (the music aside).
  const std::vector<std::string> sounds = soundsBesidesTheMusic();
  const std::vector<std::string> expected = {
      "sound play \"in\"",         "sound play \"in\"",                                 // start-up
      "sound play \"asset move\"", "sound play \"fill\"",       "sound stop \"fill\"",  // row 1
      "sound play \"out\"",        "sound play \"in\"",         "sound play \"in\"",    //
      "sound play \"in\"",                                                              //
      "sound play \"asset move\"", "sound play \"out\"",                                // row 2
      "sound play \"asset move\"", "sound play \"powder\"",     "sound stop \"powder\"",  // row 3
      "sound play \"out\"",                                                               //
      "sound play \"Clicked\"",                                                           // funnel
      "sound play \"Clicked\"",    "sound play \"asset move\"", "sound play \"play\""};   // row 4
  EXPECT_EQ(sounds, expected);

  game.clearTrace();
  ASSERT_TRUE(game.click("next")) << game.error();
  EXPECT_EQ(game.events().front(), "pref set UnlockScene 1") << "stored before the click sounds";
  EXPECT_TRUE(game.traced(kClicked));
  expectLoadingInto(fizzy::scenes::kSelection);
}

// ---- leaving by next: the progress rule ----------------------------------------------------

using testing_support::ProgressCase;

class BalloonNext : public Balloon, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(BalloonNext, OpensTheRainbowAndNeverLowersTheProgress) {
  const ProgressCase c = GetParam();
  if (c.stored >= 0) game.engine.prefs().setInt("UnlockScene", c.stored);
  object("next").setActive(true);  // as the end of the play shows it
  game.clearTrace();
  ASSERT_TRUE(game.click("next")) << game.error();
  EXPECT_EQ(game.engine.prefs().getInt("UnlockScene"), c.expected);
  EXPECT_EQ(game.traced("pref set UnlockScene " + std::to_string(c.expected)),
            c.stored != c.expected);
  EXPECT_TRUE(game.traced(kClicked));
  EXPECT_EQ(fizzy::LoadingScene::sceneInd, fizzy::scenes::kSelection);
  EXPECT_TRUE(game.waitForScene(fizzy::scenes::kLoading));
}

INSTANTIATE_TEST_SUITE_P(StoredProgress, BalloonNext,
                         ::testing::Values(ProgressCase{-1, 1}, ProgressCase{0, 1},
                                           ProgressCase{3, 3}),
                         testing_support::progressCaseName);

// ---- the steps' own rules ------------------------------------------------------------------

// Three targets carry the handler; the child sees and hears one start-up.
TEST_F(Balloon, ThreeHandlersStartOneStartUp) {
  startUp();
  EXPECT_EQ(game.timesTraced("sound play \"in\""), 2);
  EXPECT_FLOAT_EQ(local("Bottle").x, -427);
  EXPECT_FLOAT_EQ(local("Vinegar botle").x, 448);
  EXPECT_TRUE(hintSeen("Vinegar hint"));
}

// The balloon's trigger shape comes on only in 2.d: before that the spoon on the balloon is a
// drop that no step takes, and the spoon flies back to the bowl's side.
TEST_F(Balloon, TheSpoonOnTheBalloonBeforeTheScoopDoesNothing) {
  startUp();
  play(kVinegar);
  game.clearTrace();
  // Round the bowl (a straight line from the spoon's place to the balloon crosses it).
  ASSERT_TRUE(game.run("press Spoon\nmove 1.4 -3.7\nmove Baloon\nrelease")) << game.error();
  game.advance(0.7);
  EXPECT_FALSE(game.traced("sound play \"asset move\"")) << "no step ran";
  EXPECT_NEAR(local("Spoon").x, -58, 0.5f);
  EXPECT_FLOAT_EQ(object("Soda heap").transform().localScale().x, 0);
  EXPECT_TRUE(hintSeen("Spoon hint"));
  play(kScoop);
  EXPECT_FLOAT_EQ(object("Soda heap").transform().localScale().x, 1);
}

// After the scoop the spoon's flag is clear: a child who keeps holding the spoon from the bowl
// onto the balloon tips nothing; only a new press makes it usable again. From the scoop on the
// spoon's hint is the second one.
TEST_F(Balloon, TheSpoonMustBePickedUpAgainForTheBalloonAndShowsItsSecondHint) {
  startUp();
  play(kVinegar);
  ASSERT_TRUE(game.press("Spoon")) << game.error();
  ASSERT_TRUE(game.moveTo("Bowl")) << game.error();
  game.advance(kScoop.chainSeconds + kSettle);  // the finger stays down through the scoop
  ASSERT_TRUE(game.moveTo("Baloon")) << game.error();
  ASSERT_TRUE(game.release()) << game.error();
  game.advance(0.5);
  EXPECT_FALSE(game.traced("sound play \"powder\""));
  EXPECT_EQ(local("Spoon"), (V{92, -211, 0})) << "it stays where 2.a put it";
  EXPECT_EQ(dragOf("Spoon")->ind.get(), game.find("Spoon hint 2"));
  EXPECT_TRUE(hintSeen("Spoon hint 2"));
  EXPECT_FALSE(hintSeen("Spoon hint"));

  ASSERT_TRUE(game.drag("Spoon", "Baloon")) << game.error();
  EXPECT_FALSE(hintSeen("Spoon hint 2"));
  game.advance(kTip.chainSeconds + kSettle);
  EXPECT_TRUE(game.traced("sound play \"powder\""));
  EXPECT_FALSE(active("Spoon"));
}

// The second hint shows when the spoon is to be taken again (2.d), not while the scoop's chain
// still holds it: a hint never stands on a spoon that a press cannot take.
TEST_F(Balloon, TheSpoonsSecondHintShowsOnlyOnceTheSpoonCanBeTakenAgain) {
  startUp();
  play(kVinegar);
  ASSERT_TRUE(game.drag(kScoop.item, kScoop.target)) << game.error();
  bool seen = false;
  for (int frame = 0; frame < (kScoop.chainSeconds + kSettle) * 60; ++frame) {
    game.frames(1);
    if (!hintSeen("Spoon hint 2")) continue;
    seen = true;
    ASSERT_TRUE(dragOf("Spoon")->takesPresses()) << "the hint shows on a spoon still in its step";
  }
  EXPECT_TRUE(seen);
  EXPECT_TRUE(shapeOn("Baloon"));
}

// The pause panel's loop capture, should a scene bind it, never brings the pour back once the
// pour has ended (1.d empties the captured voices).
TEST_F(Balloon, TheEndOfThePourForgetsTheLoopsThePausePanelCaught) {
  startUp();
  ASSERT_TRUE(game.drag(kVinegar.item, kVinegar.target)) << game.error();
  game.advance(2.5);  // pouring (1.c)
  auto& settings = *game.component<fizzy::SettingController>("Pause");
  settings.ActiveLoopSound();
  ASSERT_EQ(settings.activeLoopSound.size(), 1u) << "the pour is caught";
  game.advance(kVinegar.chainSeconds - 2.5 + kSettle);
  EXPECT_TRUE(settings.activeLoopSound.empty());
  game.clearTrace();
  settings.ResumeLoopSound();
  EXPECT_FALSE(game.traced("sound play \"fill\""));
}

// The balloon has no Drag until the funnel opens; the funnel's button works once.
TEST_F(Balloon, TheBalloonWaitsForTheFunnelWhichOpensOnce) {
  startUp();
  play(kVinegar);
  play(kScoop);
  play(kTip);
  const int before = clicks();
  ASSERT_TRUE(game.drag("Baloon", "Bottle")) << game.error();
  game.advance(0.5);
  EXPECT_EQ(clicks(), before);
  EXPECT_FLOAT_EQ(local("Baloon").x, 350);
  EXPECT_EQ(dragOf("Baloon"), nullptr);

  ASSERT_TRUE(game.click("Funnel")) << game.error();
  ASSERT_TRUE(game.tapAt("Funnel")) << game.error();  // while it lifts away
  game.advance(kFunnelSeconds + kSettle);
  game.run("click-if-active Funnel");  // and once it is gone
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_EQ(funnelButton(), nullptr);
  EXPECT_EQ(object("Baloon").getComponents<fizzy::Drag>().size(), 1u);
  EXPECT_TRUE(hintSeen("Balloon hint"));
  play(kFit);
  EXPECT_TRUE(active("next"));
}

// ---- no dead end -----------------------------------------------------------------------------

// Everything a child can press, and every drop of an item onto a target.
const char* const kObjects[] = {"Bottle", "Vinegar botle", "Bowl", "Spoon", "Baloon", "Funnel"};
const char* const kItems[] = {"Vinegar botle", "Spoon", "Baloon"};
const char* const kTargets[] = {"Bottle", "Bowl", "Baloon"};

class BalloonNoDeadEnd : public Balloon, public ::testing::WithParamInterface<double> {
 protected:
  // Shown and where a finger can reach it.
  bool shown(const char* name) {
    const fz::GameObject* o = game.find(name);
    return o && o->activeInHierarchy() && game.onScreen(name);
  }
  // Taps every object in view, then drags every item in view onto every target in view, as
  // long as each can be done before `deadline` (the chain's end: a drop after it would be the
  // next step, played too soon).
  void meddle(double deadline) {
    constexpr double kTap = 3.0 / 60, kDrop = 13.0 / 60;  // frames a click and a drag take
    const auto inTime = [&](double takes) { return game.engine.time().time + takes < deadline; };
    for (const char* name : kObjects) {
      if (shown(name) && inTime(kTap)) {
        EXPECT_TRUE(game.tapAt(name)) << name << ": " << game.error();
      }
    }
    for (const char* item : kItems) {
      for (const char* target : kTargets) {
        if (item != std::string(target) && shown(item) && shown(target) && inTime(kDrop)) {
          EXPECT_TRUE(game.dragAt(item, target))
              << item << " onto " << target << ": " << game.error();
        }
      }
    }
  }
  // Runs `seconds` of a chain with a child's meddling from the share of it this case names.
  void chainWithMeddling(double seconds) {
    const double end = game.engine.time().time + seconds;
    game.advance(seconds * GetParam());
    meddle(end);
    const double left = end + kSettle - game.engine.time().time;
    if (left > 0) game.advance(left);
  }
  void step(const Step& s) {
    ASSERT_TRUE(game.drag(s.item, s.target)) << game.error();
    chainWithMeddling(s.chainSeconds);
  }
};

// Whatever the child presses or drops while a chain runs, the chain goes on and the next step
// can still be played, to the next button.
TEST_P(BalloonNoDeadEnd, PressesAndDropsWhileAChainRunsNeverStopThePlay) {
  chainWithMeddling(kStartUpSeconds);
  step(kVinegar);
  step(kScoop);
  step(kTip);
  ASSERT_TRUE(game.click("Funnel")) << game.error();
  chainWithMeddling(kFunnelSeconds);
  step(kFit);
  EXPECT_TRUE(active("next"));
  ASSERT_TRUE(game.click("next")) << game.error();
  EXPECT_EQ(game.engine.prefs().getInt("UnlockScene"), 1);
}

// Early in a chain (the item just taken), half-way, and just before its end.
INSTANTIATE_TEST_SUITE_P(MomentsOfEachChain, BalloonNoDeadEnd, ::testing::Values(0.05, 0.5, 0.9),
                         [](const auto& info) {
                           return "At" + std::to_string(static_cast<int>(info.param * 100)) +
                                  "Percent";
                         });

}  // namespace
