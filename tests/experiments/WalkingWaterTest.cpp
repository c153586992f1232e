#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "experiments/walkingwater/RunningManager.h"
#include "flow/SceneIndex.h"
#include "interaction/Drag.h"
#include "interaction/Kit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Collider2D.h"
#include "platform/nodes/Image.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/RunningTween.h"
#include "support/ExperimentTest.h"
#include "support/LinkTable.h"
#include "support/ShippedScenes.h"

namespace {

using testing_support::dropForStep;
using testing_support::expectLinkEnds;
using testing_support::ExperimentTest;
using testing_support::GameHarness;
using testing_support::kClicked;
using testing_support::kSettle;
using testing_support::LinkEnd;
using V = fz::Vec3;

// The thirteen drags of walking water, how long the chain each one starts runs (the sums of
// its tween durations and delays, the drop's 0.7 s included) and whether it clicks.
struct Step {
  const char* item;
  const char* target;
  double chainSeconds;
  bool clicks;
};
constexpr Step kSteps[] = {
    {"Jug", "Front1", 6.0, false},          // 1: tip, pour, stand up, back
    {"Jug", "Front2", 6.0, false},          // 2
    {"Jug", "Front3", 6.0, false},          // 3
    {"Jug", "Front4", 8.5, false},          // 4: ... then the stand and the dropper come
    {"Drop", "PurpleColor", 3.0, true},     // 5: down, fill, up
    {"Drop", "Front1", 4.9, true},          // 6: squeeze, tint after 0.7 s, back
    {"Drop", "RedColor", 3.0, true},        // 7
    {"Drop", "Front2", 5.0, false},         // 8: tint after 0.8 s
    {"Drop", "GreenColor", 3.0, false},     // 9
    {"Drop", "Front3", 6.7, false},         // 10: ... dropper and stand leave, a tissue comes
    {"PurpleTissue", "Front1", 3.3, true},  // 11: hang, the colour climbs, the next comes
    {"RedTissue", "Front2", 3.3, true},     // 12
    {"GreenTissue", "Front3", 2.5, true},   // 13: ... the end
};
constexpr int kStepCount = static_cast<int>(std::size(kSteps));
constexpr double kStartUpSeconds = 5.0;  // four beakers and the jug, 1 s each

// A link's instant actions (a hand shown, shapes on, a new parent) are read a few frames after
// the tween before them ends: each link starts in the frame its predecessor ended, so a long
// chain runs a frame or two behind the sum of its durations.
constexpr double kArmed = 0.1;

// Its helpers are public: the timed checks of the step tables read through them.
class WalkingWater : public ExperimentTest {
 public:
  WalkingWater() : ExperimentTest(shipped::kWalkingWater) {}

  fizzy::RunningManager& manager() {
    return *game.component<fizzy::RunningManager>("Walking water");
  }
  void advanceTo(double time) {
    while (game.engine.time().time + 1e-6 < time) game.frames(1);
  }

  void startUp() { game.advance(kStartUpSeconds + kSettle); }
  // Drag step `index` (0-based) onto its target and let its whole chain run.
  void play(int index) {
    ASSERT_TRUE(game.drag(kSteps[index].item, kSteps[index].target)) << game.error();
    game.advance(kSteps[index].chainSeconds + kSettle);
  }
  void playUpTo(int count) {
    startUp();
    for (int i = 0; i < count; ++i) play(i);
  }
};

// ---- where every link leaves its objects ---------------------------------------------------

// A check the link table cannot make (a tint's alpha, a slide not over yet), at a time after
// the step took its item.
struct TimedCheck {
  const char* label;
  double at;
  std::function<void(WalkingWater&)> check;
};

struct StepTable {
  std::vector<LinkEnd> links;
  std::vector<TimedCheck> timed = {};
};

// The tint of a beaker stays clear until its delay after the squeeze (link a, which ends 1.7 s
// after the drop) is over, and has started just after it.
std::vector<TimedCheck> tintWaits(const char* tint, double delay) {
  const double fadeStarts = 1.7 + delay;
  return {{"b: still waiting", fadeStarts - 0.05,
           [tint](WalkingWater& t) { EXPECT_FLOAT_EQ(t.alpha(tint), 0) << tint; }},
          {"b: fading in", fadeStarts + 0.1,
           [tint](WalkingWater& t) { EXPECT_GT(t.alpha(tint), 0.05f) << tint; }}};
}

const std::vector<LinkEnd> kStartUpLinks = {
    {"0.1", 1.0, {{.object = "Front4", .localX = 526}}},
    {"0.2", 2.0, {{.object = "Front3", .localX = 344}}},
    {"0.3", 3.0, {{.object = "Front2", .localX = 156}}},
    {"0.4", 4.0, {{.object = "Front1", .localX = -39}}},
    {"0.5, 0.6",
     5.0 + kArmed,
     {{.object = "Jug", .localX = -441, .shapeOn = true},
      {.object = "Indicator0", .shown = true},
      {.object = "Front1", .shapeOn = true}}},
};

// A pour into beaker k (from `dropX`), leaving the jug at `level`.
std::vector<LinkEnd> pourLinks(int k, float dropX, float level) {
  const std::string beaker = "Front" + std::to_string(k + 1);
  return {
      {"drop",
       0.7,
       {{.object = "Jug", .local = V{dropX, -5, 0}, .shapeOn = false},
        {.object = beaker, .shapeOn = false},
        {.object = "Indicator" + std::to_string(k), .shown = false}}},
      {"a", 1.7, {{.object = "Jug", .angle = -65}}},
      {"b delay", 3.1, {{.object = beaker + "/Water", .fill = 0}}},
      {"b",
       4.2,
       {{.object = beaker + "/Water", .fill = 1}, {.object = "Jug water", .fill = level}}},
      {"c", 5.2, {{.object = "Jug", .angle = 0}}},
      {"d", 6.0, {{.object = "Jug", .local = V{-374, -276, 0}}}},
  };
}

std::vector<LinkEnd> withNextBeaker(std::vector<LinkEnd> links, int next) {
  links.push_back({"e",
                   6.0 + kArmed,
                   {{.object = "Jug", .shapeOn = true},
                    {.object = "Indicator" + std::to_string(next), .shown = true},
                    {.object = "Front" + std::to_string(next + 1), .shapeOn = true}}});
  return links;
}

std::vector<LinkEnd> fourthPourLinks() {
  std::vector<LinkEnd> links = pourLinks(3, 352, 0);
  links.push_back(
      {"f, g",
       7.7,
       {{.object = "Jug", .worldX = -30, .shown = false}, {.object = "Stand", .localX = -375}}});
  links.push_back({"h, i",
                   8.5 + kArmed,
                   {{.object = "Drop", .localX = -292, .shapeOn = true},
                    {.object = "Indicator4", .shown = true},
                    {.object = "PurpleColor", .shapeOn = true}}});
  return links;
}

// A dip into `bottle` (from `dropAt`), filling `layer`; then beaker k waits. The dropper rests
// 250 above the bottle's centre, which stands at world y -2.45.
std::vector<LinkEnd> dipLinks(const std::string& bottle, V dropAt, const std::string& layer,
                              int k) {
  return {
      {"drop",
       0.7,
       {{.object = "Drop", .world = dropAt * 0.01f, .shapeOn = false},  // then under the bottle
        {.object = bottle, .shapeOn = false}}},
      {"a", 1.4, {{.object = bottle + "/Drop", .localY = 60}}},
      {"b", 2.4, {{.object = layer, .fill = 1}}},
      {"c", 3.0, {{.object = "Drop", .world = V{dropAt.x / 100, 0.05f, 0}}}},
      {"d",
       3.0 + kArmed,
       {{.object = "Dropper rest/Drop", .world = V{dropAt.x / 100, 0.05f, 0}, .shapeOn = true},
        {.object = "Indicator" + std::to_string(k), .shown = true},
        {.object = "Front" + std::to_string(k + 1), .shapeOn = true}}},
  };
}

// A squeeze into beaker k (from `dropAt`), emptying `layer` and colouring `tint` after `delay`.
std::vector<LinkEnd> squeezeLinks(int k, V dropAt, const std::string& layer) {
  return {
      {"drop",
       0.7,
       {{.object = "Drop", .local = dropAt, .shapeOn = false},
        {.object = "Front" + std::to_string(k + 1), .shapeOn = false}}},
      {"a", 1.7, {{.object = layer, .fill = 0}}},
  };
}

std::vector<LinkEnd> backToTheStand(std::vector<LinkEnd> links, double at, int hand,
                                    const std::string& bottle) {
  links.push_back({"c", at, {{.object = "Drop", .local = V{-410, 61, 0}}}});
  links.push_back({"d",
                   at + kArmed,
                   {{.object = "Drop", .local = V{-410, 61, 0}, .shapeOn = true},
                    {.object = "Indicator" + std::to_string(hand), .shown = true},
                    {.object = bottle, .shapeOn = true}}});
  return links;
}

std::vector<LinkEnd> lastSqueezeLinks() {
  std::vector<LinkEnd> links = squeezeLinks(2, {328, -35, 0}, "GreenLayer");
  links.push_back({"c", 4.9, {{.object = "Drop", .local = V{-390, -35, 0}}}});
  links.push_back({"e", 5.7, {{.object = "Drop", .shown = false}}});
  links.push_back({"f, g",
                   6.7 + kArmed,
                   {{.object = "Stand", .worldX = -30, .shown = false},
                    {.object = "PurpleTissue", .localX = -560, .shapeOn = true},
                    {.object = "Indicator0", .shown = true},
                    {.object = "Front1", .shapeOn = true}}});
  return links;
}

// A tissue hung from beaker k (dropped at `dropAt`); its colour climbs over.
std::vector<LinkEnd> hangLinks(const std::string& tissue, int k, V dropAt,
                               const std::string& colour) {
  const std::string beaker = "Front" + std::to_string(k + 1);
  return {
      {"drop",
       0.7,
       {{.object = tissue, .world = dropAt * 0.01f, .shapeOn = false},  // then under the beaker
        {.object = beaker, .shapeOn = false}}},
      {"a", 1.5, {{.object = beaker + "/" + tissue, .localY = 59}}},
      {"b", 2.5, {{.object = tissue + "/" + colour, .fill = 1}}},
  };
}

std::vector<LinkEnd> withNextTissue(std::vector<LinkEnd> links, const std::string& tissue,
                                    int next) {
  links.push_back({"c",
                   3.3 + kArmed,
                   {{.object = tissue, .localX = -560, .shapeOn = true},
                    {.object = "Indicator" + std::to_string(next), .shown = true},
                    {.object = "Front" + std::to_string(next + 1), .shapeOn = true}}});
  return links;
}

// The slide of the next tissue: the purple one over 1 s, the others over 0.8 s.
TimedCheck slideUnfinished(const char* tissue, double at) {
  return {"slide not over yet", at,
          [tissue](WalkingWater& t) { EXPECT_LT(t.local(tissue).x, -562) << tissue; }};
}

const std::vector<StepTable>& stepTables() {
  static const std::vector<StepTable> tables = {
      {withNextBeaker(pourLinks(0, -211, 0.8f), 1)},
      {withNextBeaker(pourLinks(1, -26, 0.6f), 2)},
      {withNextBeaker(pourLinks(2, 178, 0.4f), 3)},
      {fourthPourLinks()},
      {dipLinks("PurpleColor", {-275, -119, 0}, "PurpleLayer", 0)},
      {backToTheStand(squeezeLinks(0, {-55, -20, 0}, "PurpleLayer"), 4.9, 5, "RedColor"),
       tintWaits("Purple tint", 0.7)},
      {dipLinks("RedColor", {-390, -126, 0}, "RedLayer", 1)},
      {backToTheStand(squeezeLinks(1, {141, -32, 0}, "RedLayer"), 5.0, 6, "GreenColor"),
       tintWaits("Red tint", 0.8)},
      {dipLinks("GreenColor", {-505, -119, 0}, "GreenLayer", 2)},
      {lastSqueezeLinks(),
       [] {
         std::vector<TimedCheck> checks = tintWaits("Green tint", 0.7);
         checks.push_back(slideUnfinished("PurpleTissue", 5.7 + 0.85));
         return checks;
       }()},
      {withNextTissue(hangLinks("PurpleTissue", 0, {61, -59, 0}, "Purple water"), "RedTissue", 1)},
      {withNextTissue(hangLinks("RedTissue", 1, {250, -62, 0}, "Red water"), "GreenTissue", 2)},
      {[] {
        std::vector<LinkEnd> links = hangLinks("GreenTissue", 2, {436, -62, 0}, "Green water");
        links.back().poses.push_back({.object = "next", .shown = true});
        return links;
      }()},
  };
  return tables;
}

// Runs the step's link table and its timed checks together, in the order of their times.
void expectStep(WalkingWater& t, GameHarness& game, const StepTable& step, double took) {
  std::vector<TimedCheck> timed = step.timed;
  std::sort(timed.begin(), timed.end(),
            [](const TimedCheck& a, const TimedCheck& b) { return a.at < b.at; });
  auto next = timed.begin();
  for (const LinkEnd& link : step.links) {
    for (; next != timed.end() && next->at < link.at; ++next) {
      SCOPED_TRACE(next->label);
      t.advanceTo(took + next->at);
      next->check(t);
    }
    expectLinkEnds(game, {link}, took);
  }
  for (; next != timed.end(); ++next) {
    SCOPED_TRACE(next->label);
    t.advanceTo(took + next->at);
    next->check(t);
  }
}

// The whole experiment through the pointer: every link's end, "Clicked" on exactly rows 5, 6,
// 7 and 11 to 13, the jug counter, the sounds, the end; then Next() stores one more and leads
// to scene 9, and the next play stores one more again.
TEST_F(WalkingWater, ThirteenDragsCarryTheColoursOverAndNextLeadsToSceneNine) {
  game.engine.prefs().setInt("UnlockScene", 5);
  expectLinkEnds(game, kStartUpLinks, 0);
  EXPECT_EQ(game.eventsStartingWith("sound play \"in\"").size(), 5u)
      << "seven handlers, one start-up";

  const std::vector<int> counterAfter = {1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < kStepCount; ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1) + ": " + kSteps[i].item + " onto " +
                 kSteps[i].target);
    game.advance(kSettle);
    const int before = clicks();
    const double took = dropForStep(game, kSteps[i].item, kSteps[i].target);
    ASSERT_GE(took, 0);
    EXPECT_EQ(clicks() - before, kSteps[i].clicks ? 1 : 0) << "\"Clicked\"";
    expectStep(*this, game, stepTables()[i], took);
    EXPECT_EQ(manager().Counter, counterAfter[i]);
  }

  // The end: every beaker has water, the first three their colour and a tissue carrying it
  // into the next; the dropper, the stand and the jug are gone.
  for (const char* tint : {"Purple tint", "Red tint", "Green tint"})
    EXPECT_FLOAT_EQ(alpha(tint), 1);
  fz::Transform* front1 = &object("Front1").transform();
  EXPECT_EQ(object("PurpleTissue").transform().parent(), front1);
  EXPECT_EQ(object("PurpleTissue").transform().siblingIndex(), 1);
  EXPECT_EQ(object("RedTissue").transform().parent(), &object("Front2").transform());
  EXPECT_EQ(object("GreenTissue").transform().parent(), &object("Front3").transform());
  for (const char* gone : {"Jug", "Drop", "Stand"}) EXPECT_FALSE(active(gone)) << gone;
  for (int hand = 0; hand < 7; ++hand) EXPECT_FALSE(active("Indicator" + std::to_string(hand)));
  for (const char* target :
       {"Front1", "Front2", "Front3", "Front4", "PurpleColor", "RedColor", "GreenColor"})
    EXPECT_FALSE(shapeOn(target)) << target;
  EXPECT_TRUE(active("next"));

  const std::vector<std::string> sounds = soundsBesidesTheMusic();
  const std::string in = "sound play \"in\"", out = "sound play \"out\"",
                    move = "sound play \"asset move\"", fill = "sound play \"fill\"",
                    unfill = "sound stop \"fill\"";
  const std::vector<std::string> expected = {in,       in,     in,
                                             in,       in,              // start-up
                                             move,     fill,   unfill,  // rows 1 to 4
                                             move,     fill,   unfill,
                                             move,     fill,   unfill,  //
                                             move,     fill,   unfill,  //
                                             kClicked,                  // 5
                                             kClicked, fill,   unfill,  // 6
                                             kClicked,                  // 7
                                             fill,     unfill,          // 8; 9 is silent
                                             fill,     unfill, out,
                                             in,                                        // 10
                                             kClicked, out,    in,                      // 11
                                             kClicked, out,    in,                      // 12
                                             kClicked, out,    "sound play \"play\""};  // 13
  EXPECT_EQ(sounds, expected);

  game.clearTrace();
  ASSERT_TRUE(game.click("next")) << game.error();
  EXPECT_EQ(game.engine.prefs().getInt("UnlockScene"), 6);
  const auto events = game.events();
  const auto clicked = std::find(events.begin(), events.end(), kClicked);
  const auto stored = std::find(events.begin(), events.end(), "pref set UnlockScene 6");
  ASSERT_NE(stored, events.end());
  EXPECT_LT(clicked, stored) << "the click sounds before the progress is stored";
  expectLoadingInto(shipped::kAfterWalkingWater);

  // Played again, the next press stores 7: every finished run counts.
  game.engine.loadScene(shipped::kWalkingWater);
  ASSERT_TRUE(game.waitForScene(shipped::kWalkingWater));
  playUpTo(kStepCount);
  ASSERT_TRUE(game.click("next")) << game.error();
  EXPECT_EQ(game.engine.prefs().getInt("UnlockScene"), 7);
  EXPECT_TRUE(game.waitForScene(shipped::kAfterWalkingWater));
}

// ---- the jug counter -----------------------------------------------------------------------

// The jug over a beaker whose number is not `Counter` matches nothing, even with that beaker's
// trigger shape on: it goes back, and the right beaker still takes it.
TEST_F(WalkingWater, TheJugPoursOnlyIntoTheBeakerWhoseTurnItIs) {
  startUp();
  // The first beaker is out of the way, so that the jug reaches the others without touching it.
  fz::Collider2D* first = object("Front1").getComponent<fz::Collider2D>();
  first->setEnabled(false);
  for (const char* early : {"Front2", "Front3", "Front4"}) {
    SCOPED_TRACE(early);
    fz::Collider2D* shape = object(early).getComponent<fz::Collider2D>();
    shape->setEnabled(true);
    game.frames(1);
    ASSERT_TRUE(game.drag("Jug", early)) << game.error();
    EXPECT_FALSE(game.traced("sound play \"asset move\""));
    game.advance(0.7);  // it flies back to where it was picked up
    EXPECT_NEAR(local("Jug").x, -441, 0.5f);
    EXPECT_TRUE(shapeOn(early)) << "the beaker still waits";
    EXPECT_EQ(manager().Counter, 0);
    shape->setEnabled(false);
  }
  first->setEnabled(true);
  game.frames(1);
  ASSERT_TRUE(game.drag("Jug", "Front1")) << game.error();
  game.advance(1.0);
  EXPECT_TRUE(game.traced("sound play \"asset move\""));
  EXPECT_NEAR(local("Jug").x, -211, 1.0f);
}

// After the fourth pour `Counter` is back at 0; the dropper's rows never look at it. After a
// dip the dropper rests under `parent` where the dip left it until the child takes it, and an
// untaken drag brings it back there.
TEST_F(WalkingWater, TheDropperIgnoresTheCounterAndRestsUnderItsParentAfterADip) {
  playUpTo(5);
  EXPECT_EQ(manager().Counter, 0);
  fz::Transform& rest = object("Dropper rest").transform();
  EXPECT_EQ(object("Drop").transform().parent(), &rest);
  const fz::Vec3 afterDip = world("Drop");
  game.advance(3.0);
  EXPECT_EQ(object("Drop").transform().parent(), &rest);
  EXPECT_NEAR(world("Drop").x, afterDip.x, 1e-3f);
  EXPECT_NEAR(world("Drop").y, afterDip.y, 1e-3f);

  ASSERT_TRUE(game.drag("Drop", "RedColor")) << game.error();  // not its turn: back it goes
  game.advance(0.7);
  EXPECT_EQ(object("Drop").transform().parent(), &rest);
  EXPECT_NEAR(world("Drop").x, afterDip.x, 1e-3f);
  EXPECT_NEAR(world("Drop").y, afterDip.y, 1e-3f);

  manager().Counter = 2;
  const int before = clicks();
  ASSERT_TRUE(game.drag("Drop", "Front1")) << game.error();
  EXPECT_EQ(clicks(), before + 1) << "the squeeze started whatever the counter says";
  game.advance(kSteps[5].chainSeconds + kSettle);
  EXPECT_FLOAT_EQ(alpha("Purple tint"), 1);
  EXPECT_TRUE(shapeOn("RedColor"));
}

// ---- the tissues' pulse --------------------------------------------------------------------

class WalkingWaterTissueHeld : public WalkingWater, public ::testing::WithParamInterface<int> {};

// A tissue's pulse ends at its drop, for good, however long the child keeps holding it over the
// beaker after the drop: let go after link a has begun (0.7 s), it does not pulse again.
TEST_P(WalkingWaterTissueHeld, ItsPulseStaysOffWhenLetGoLate) {
  const int row = GetParam();
  const Step& s = kSteps[row];
  playUpTo(row);
  ASSERT_TRUE(game.press(s.item)) << game.error();
  ASSERT_TRUE(game.moveTo(s.target)) << game.error();
  ASSERT_FALSE(object(s.item).getComponent<fizzy::Drag>()->isColide) << "its step took it";
  game.advance(1.0);  // the finger stays down past the drop's 0.7 s
  ASSERT_TRUE(game.release()) << game.error();

  const fz::RunningTween* idle = fizzy::idleAnimation(object(s.item));
  EXPECT_TRUE(!idle || !idle->enabled()) << "the pulse came back";
  const V size = scale(s.item);
  game.advance(s.chainSeconds);
  EXPECT_EQ(scale(s.item), size);
}

INSTANTIATE_TEST_SUITE_P(EachTissue, WalkingWaterTissueHeld, ::testing::Values(10, 11, 12),
                         [](const auto& info) { return std::string(kSteps[info.param].item); });

// ---- no dead end ---------------------------------------------------------------------------

// Presses and drags a child may make at any moment: on the item of the chain that runs, onto
// any target, and on the next item while it slides in. None may stop the experiment: after
// each, the play goes on to `next`.
struct Poke {
  int stepsDone;     // steps played to their end before this one's drop
  double intoChain;  // seconds after this step's drop
  const char* what;  // object to press (where it is now); dragged onto `onto`, then let go
  const char* onto;
};

void PrintTo(const Poke& p, std::ostream* os) {
  *os << p.what << " onto " << p.onto << ", " << p.intoChain << " s into row " << p.stepsDone + 1;
}

class WalkingWaterPokes : public WalkingWater, public ::testing::WithParamInterface<Poke> {
 protected:
  // Press where the object is, move over the other, let go: whatever is under the finger.
  void poke(const Poke& p) {
    const fz::Vec3 from = world(p.what);
    const fz::Vec3 to = world(p.onto);
    ASSERT_TRUE(game.pressAt(p.what)) << game.error();
    for (int i = 1; i <= 10; ++i) {
      const fz::Vec3 at = from + (to - from) * (i / 10.0f);
      ASSERT_TRUE(game.run("move " + std::to_string(at.x) + " " + std::to_string(at.y)))
          << game.error();
    }
    ASSERT_TRUE(game.release()) << game.error();
  }
};

TEST_P(WalkingWaterPokes, NoPressStopsTheExperiment) {
  const Poke p = GetParam();
  playUpTo(p.stepsDone);
  const Step& step = kSteps[p.stepsDone];
  ASSERT_TRUE(game.drag(step.item, step.target)) << game.error();
  game.advance(p.intoChain);
  poke(p);
  game.advance(step.chainSeconds + 1.0);  // the rest of the chain, and a return flight
  for (int i = p.stepsDone + 1; i < kStepCount; ++i) {
    SCOPED_TRACE(std::string("then row ") + std::to_string(i + 1));
    play(i);
  }
  EXPECT_TRUE(active("next"));
  ASSERT_TRUE(game.click("next")) << game.error();
  EXPECT_TRUE(game.waitForScene(shipped::kAfterWalkingWater));
}

INSTANTIATE_TEST_SUITE_P(
    AtEveryKindOfMoment, WalkingWaterPokes,
    ::testing::Values(Poke{0, 0.3, "Jug", "Front2"},  // the jug on its way to the first beaker
                      Poke{0, 3.0, "Jug", "Front1"},  // the jug pouring
                      Poke{1, 5.5, "Jug", "Front3"},  // the jug going back
                      Poke{3, 7.9, "Drop", "PurpleColor"},  // the dropper sliding in
                      Poke{3, 7.9, "Front1", "Drop"},       // a beaker, as the dropper comes
                      Poke{4, 1.5, "Drop", "Front1"},       // the dropper in the bottle
                      Poke{4, 2.8, "PurpleColor",
                           "Front1"},                    // a bottle, while the dropper comes up
                      Poke{5, 2.0, "Drop", "RedColor"},  // the dropper squeezing
                      Poke{5, 4.0, "Front1", "Front2"},  // a beaker, while the dropper goes back
                      Poke{9, 4.5, "Drop", "Front4"},    // the dropper leaving
                      Poke{9, 6.2, "PurpleTissue", "Front1"},    // the tissue sliding in
                      Poke{10, 1.2, "PurpleTissue", "Front2"},   // the tissue being hung
                      Poke{10, 2.9, "RedTissue", "Front2"},      // the next tissue sliding in
                      Poke{12, 2.0, "GreenTissue", "Front4"}));  // the last colour climbing

}  // namespace
