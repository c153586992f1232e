#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "experiments/rcboat/RcManager.h"
#include "flow/SceneIndex.h"
#include "interaction/Drag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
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
using testing_support::kSettle;
using testing_support::LinkEnd;
using testing_support::Step;
using V = fz::Vec3;

// The nineteen drags of the boat.
constexpr Step kSteps[] = {
    {"Drill", "Bottle", 2.2},      // hole 1: beside it, in, out
    {"Drill", "Bottle", 2.2},      // hole 2
    {"Drill", "Bottle", 2.2},      // hole 3, turned round
    {"Drill", "Bottle", 4.0},      // hole 4; the drill leaves, the first straw comes
    {"Straw1", "Bottle", 2.4},     // through the holes; the second straw comes
    {"Straw2", "Bottle", 2.4},     // the glue gun comes
    {"Glue Gun", "Bottle", 2.2},   // bead 1
    {"Glue Gun", "Bottle", 2.2},   // bead 2
    {"Glue Gun", "Bottle", 2.2},   // bead 3
    {"Glue Gun", "Bottle", 3.0},   // bead 4; the gun parks, the mounting area takes over
    {"Glue Gun", "Collide", 2.4},  // bead 5; the gun goes back to wait
    {"Glue Gun", "Collide", 3.4},  // bead 6; the gun leaves, the battery comes
    {"Battery", "Collide", 1.7},   // the motor comes
    {"Motor", "Collide", 1.7},     // sparks; the fan comes
    {"fan", "Collide", 1.7},       // the first tyre comes; the bottle takes over
    {"Tyre 1", "Bottle", 1.7},     // slot 0
    {"Tyre 2", "Bottle", 1.7},     // slot 1
    {"Tyre 3", "Bottle", 1.7},     // slot 2
    {"Tyre 4", "Bottle", 0.7},     // slot 3: fireworks, next
};
constexpr int kStepCount = static_cast<int>(std::size(kSteps));
constexpr double kStartUpSeconds = 2.0;  // the bottle in (1 s), then the drill (1 s)

const char* const kItems[] = {"Drill", "Straw1", "Straw2", "Glue Gun", "Battery", "Motor",
                              "fan",   "Tyre 1", "Tyre 2", "Tyre 3",   "Tyre 4"};

class RcBoat : public ExperimentTest {
 protected:
  RcBoat() : ExperimentTest(shipped::kRcBoat) {}

  fizzy::RcManager& manager() { return *game.component<fizzy::RcManager>("Boat"); }
  int counter() { return manager().Counter; }
  int played(const std::string& sound) const {
    return game.timesTraced("sound play \"" + sound + "\"");
  }

  void startUp() { game.advance(kStartUpSeconds + kSettle); }
  using ExperimentTest::play;
  void play(int index) { play(kSteps[index]); }  // step `index` (0-based) and its whole chain
  void playUpTo(int count) {
    startUp();
    for (int i = 0; i < count; ++i) play(i);
  }
};

// ---- where every link leaves its objects ---------------------------------------------------

struct StepTable {
  const char* item;
  const char* target;
  std::vector<LinkEnd> links;
};

const std::vector<LinkEnd> kStartUpLinks = {
    {"0.a", 1.0, {{.object = "Bottle", .localX = 0}, {.object = "Drill", .shapeOn = false}}},
    {"0.b, 0.c",
     2.0,
     {{.object = "Drill", .localX = 550, .shapeOn = true}, {.object = "Indicator", .shown = true}}},
};

// Holes 1 to 3: the drill rests beside the bottle with its shape on, and the hole shows.
StepTable hole(int k, V P, float X1, float X2, const char* label) {
  const std::string r = label;
  const std::string holeName = "Hole " + std::to_string(k + 1);
  LinkEnd a{r + ".a", 0.7, {{.object = "Drill", .local = P, .shapeOn = false}}};
  if (k >= 2) a.poses.push_back({.object = "Drill", .scale = V{-1, 1, 1}});  // turned round
  a.poses.push_back({.object = "Indicator", .shown = false});
  a.poses.push_back({.object = holeName, .shown = false});
  return {"Drill",
          "Bottle",
          {a,
           {r + ".b", 1.5, {{.object = "Drill", .localX = X1}}},
           {r + ".c, " + r + ".d",
            2.2,
            {{.object = "Drill", .localX = X2, .shapeOn = true},
             {.object = holeName, .shown = true},
             {.object = "Indicator", .shown = true}}}}};
}

StepTable bead(const char* layer, V P, float Y, float seconds, const char* label) {
  const std::string r = label;
  return {"Glue Gun",
          "Bottle",
          {{r + ".a", 0.7, {{.object = "Glue Gun", .local = P, .shapeOn = false}}},
           {r + ".b",
            0.7 + seconds,
            {{.object = "Glue Gun", .localY = Y}, {.object = layer, .fill = 1}}},
           {r + ".c, " + r + ".d",
            1.4 + seconds,
            {{.object = "Glue Gun", .localX = -266, .shapeOn = true},
             {.object = "Indicator", .shown = true}}}}};
}

StepTable part(const char* item, V P, const char* nextItem, const char* label) {
  const std::string r = label;
  return {item,
          "Collide",
          {{r + ".a", 0.7, {{.object = item, .local = P, .shapeOn = false}}},
           {r + ".b, " + r + ".c",
            1.7,
            {{.object = nextItem, .localX = -570, .shapeOn = true},
             {.object = "Indicator", .shown = true}}}}};
}

StepTable tyre(const char* item, V P, const char* nextTyre, const char* label) {
  const std::string r = label;
  return {item,
          "Bottle",
          {{r + ".a", 0.7, {{.object = item, .local = P, .shapeOn = false}}},
           {r + ".b, " + r + ".c",
            1.7,
            {{.object = nextTyre, .localX = -570, .shapeOn = true},
             {.object = "Indicator", .shown = true}}}}};
}

std::vector<StepTable> stepLinks() {
  std::vector<StepTable> t;
  t.push_back(hole(0, {180, -253, 0}, 117, 190, "1"));
  t.push_back(hole(1, {180, -452, 0}, 117, 190, "2"));
  t.push_back(hole(2, {-180, -253, 0}, -117, -190, "3"));
  t.push_back(
      {"Drill",
       "Bottle",
       {{"4.a", 0.7, {{.object = "Drill", .local = V{-192, -462, 0}, .scale = V{-1, 1, 1}}}},
        {"4.b", 1.5, {{.object = "Drill", .localX = -117}}},
        {"4.c", 2.2, {{.object = "Drill", .localX = -190}, {.object = "Hole 4", .shown = true}}},
        {"4.d", 3.0, {{.object = "Drill", .worldX = -30, .shapeOn = false}}},
        {"4.e, 4.f",
         4.0,
         {{.object = "Drill", .shown = false},
          {.object = "Straw1", .localX = -570, .shapeOn = true},
          {.object = "Indicator", .shown = true}}}}});
  t.push_back({"Straw1",
               "Bottle",
               {{"5.a", 0.7, {{.object = "Straw1", .local = V{-200, -197, 0}, .shapeOn = false}}},
                {"5.b", 1.4, {{.object = "Straw1", .local = V{0, -197, 0}}}},
                {"5.c, 5.d",
                 2.4,
                 {{.object = "Straw2", .localX = -570, .shapeOn = true},
                  {.object = "Indicator", .shown = true}}}}});
  t.push_back({"Straw2",
               "Bottle",
               {{"6.a", 0.7, {{.object = "Straw2", .local = V{-200, -399, 0}}}},
                {"6.b", 1.4, {{.object = "Straw2", .local = V{0, -399, 0}}}},
                {"6.c, 6.d",
                 2.4,
                 {{.object = "Glue Gun", .localX = -570, .shapeOn = true},
                  {.object = "Indicator", .shown = true}}}}});
  t.push_back(bead("Glue layer 1", {-148, -214, 0}, -253, 0.8f, "7"));
  t.push_back(bead("Glue layer 2", {-142, -410, 0}, -454, 0.8f, "8"));
  t.push_back(bead("Glue layer 3", {-24, -203, 0}, -250, 0.8f, "9"));
  t.push_back({"Glue Gun",
               "Bottle",
               {{"10.a", 0.7, {{.object = "Glue Gun", .local = V{-24, -404, 0}}}},
                {"10.b",
                 1.5,
                 {{.object = "Glue Gun", .localY = -459}, {.object = "Glue layer 4", .fill = 1}}},
                {"10.c", 2.2, {{.object = "Glue Gun", .localX = -266, .shapeOn = false}}},
                {"10.d, 10.e",
                 3.0,
                 {{.object = "Glue Gun", .local = V{-506, -80, 0}, .shapeOn = true},
                  {.object = "Collide", .shapeOn = true},
                  {.object = "Bottle", .shapeOn = false},
                  {.object = "Indicator", .shown = true}}}}});
  t.push_back({"Glue Gun",
               "Collide",
               {{"11.a", 0.7, {{.object = "Glue Gun", .local = V{-85, -329, 0}}}},
                {"11.b",
                 1.4,
                 {{.object = "Glue Gun", .localY = -367}, {.object = "Glue layer 5", .fill = 1}}},
                {"11.c, 11.d",
                 2.4,
                 {{.object = "Glue Gun", .local = V{-570, -367, 0}, .shapeOn = true},
                  {.object = "Glue layer 6", .fill = 0},
                  {.object = "Indicator", .shown = true}}}}});
  t.push_back({"Glue Gun",
               "Collide",
               {{"12.a", 0.7, {{.object = "Glue Gun", .local = V{-80, -236, 0}}}},
                {"12.b",
                 1.4,
                 {{.object = "Glue Gun", .localY = -273}, {.object = "Glue layer 6", .fill = 1}}},
                {"12.c", 2.4, {{.object = "Glue Gun", .worldX = -30, .shapeOn = false}}},
                {"12.d, 12.e",
                 3.4,
                 {{.object = "Battery", .localX = -570, .shapeOn = true},
                  {.object = "Glue Gun", .shapeOn = false},
                  {.object = "Indicator", .shown = true}}}}});
  t.push_back(part("Battery", {4, -285, 0}, "Motor", "13"));
  t.push_back(part("Motor", {4, -180, 0}, "fan", "14"));
  StepTable fan = part("fan", {0, -112, 0}, "Tyre 1", "15");
  fan.links.back().poses.push_back({.object = "Collide", .shapeOn = false});
  fan.links.back().poses.push_back({.object = "Bottle", .shapeOn = true});
  t.push_back(fan);
  t.push_back(tyre("Tyre 1", {-114, -200, 0}, "Tyre 2", "16"));
  t.push_back(tyre("Tyre 2", {-113, -400, 0}, "Tyre 3", "17"));
  t.push_back(tyre("Tyre 3", {108, -194, 0}, "Tyre 4", "18"));
  t.push_back({"Tyre 4",
               "Bottle",
               {{"19.a, 19.b",
                 0.7,
                 {{.object = "Tyre 4", .local = V{108, -400, 0}, .shapeOn = false},
                  {.object = "next", .shown = true}}}}});
  return t;
}

// Counter once each step's chain has ended: 0 to 3 for the holes, the bottle's beads and the
// tyres, 0 to 1 for the mounting area's beads, back to 0 at the end of each series.
constexpr int kCounterAfter[kStepCount] = {1, 2, 3, 0, 0, 0, 1, 2, 3, 0, 1, 0, 0, 0, 0, 1, 2, 3, 0};

TEST_F(RcBoat, EveryLinkLeavesItsObjectsWhereTheChainSays) {
  expectLinkEnds(game, kStartUpLinks, 0);
  const std::vector<StepTable> steps = stepLinks();
  ASSERT_EQ(static_cast<int>(steps.size()), kStepCount);
  for (int i = 0; i < kStepCount; ++i) {
    const StepTable& step = steps[i];
    SCOPED_TRACE("row " + std::to_string(i + 1) + ": " + step.item + " onto " + step.target);
    game.advance(kSettle);
    const double took = dropForStep(game, step.item, step.target);
    ASSERT_GE(took, 0);
    expectLinkEnds(game, step.links, took);
    game.advance(kSettle);
    EXPECT_EQ(counter(), kCounterAfter[i]);
  }
}

// ---- the whole experiment, as a child plays it --------------------------------------------

using testing_support::ProgressCase;

class RcBoatFullPlay : public RcBoat, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(RcBoatFullPlay, NineteenDragsBuildTheBoatAndNextGoesBackToTheCarousel) {
  const ProgressCase end = GetParam();
  if (end.stored >= 0) game.engine.prefs().setInt("UnlockScene", end.stored);
  playUpTo(kStepCount);

  // The end: Counter back to 0, the next button shown, the fireworks going, and no item left
  // that could still be picked up.
  EXPECT_EQ(counter(), 0);
  EXPECT_TRUE(active("next"));
  EXPECT_FALSE(active("Indicator"));
  EXPECT_TRUE(object("Fireworks").getComponent<fz::ParticleSystem>()->isPlaying());
  for (const char* item : kItems) EXPECT_FALSE(shapeOn(item)) << item;
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(active("Hole " + std::to_string(k)));
  for (int k = 1; k <= 6; ++k) EXPECT_FLOAT_EQ(fill("Glue layer " + std::to_string(k)), 1);

  // Every sound of the play, in order (the music aside).
  std::vector<std::string> sounds;  // without the "sound " of each event
  for (const std::string& e : soundsBesidesTheMusic()) sounds.push_back(e.substr(6));
  std::vector<std::string> expected = {"play \"in\"", "play \"in\""};  // start-up
  for (int hole = 0; hole < 4; ++hole) {                               // rows 1 to 4
    expected.insert(expected.end(), {"play \"powder\"", "stop \"powder\""});
  }
  expected.insert(expected.end(), {"play \"out\"", "play \"in\""});          // the drill goes
  expected.insert(expected.end(), {"play \"in\"", "play \"in\"",             // row 5
                                   "play \"in\"", "play \"in\""});           // row 6
  for (int bead = 0; bead < 6; ++bead) expected.push_back("play \"glue\"");  // rows 7 to 12
  expected.push_back("play \"in\"");                                         // the battery
  for (int part = 0; part < 3 + 3; ++part)                                   // rows 13 to 18
    expected.insert(expected.end(), {"play \"Clicked\"", "play \"in\""});
  expected.insert(expected.end(), {"play \"Clicked\"", "play \"play\""});  // row 19
  EXPECT_EQ(sounds, expected);

  game.clearTrace();
  ASSERT_TRUE(game.click("next")) << game.error();
  EXPECT_EQ(game.engine.prefs().getInt("UnlockScene"), end.expected);
  expectStoredBeforeTheClick(end);
  expectLoadingInto(fizzy::scenes::kSelection);
}

INSTANTIATE_TEST_SUITE_P(StoredProgress, RcBoatFullPlay,
                         ::testing::Values(ProgressCase{-1, 4}, ProgressCase{3, 4},
                                           ProgressCase{4, 4}, ProgressCase{6, 6}),
                         testing_support::progressCaseName);

// ---- items that come back for another use ---------------------------------------------------

// After holes 1 to 3 and beads 1 to 3 and 5 the drill or glue gun rests with its shape on; when
// the shape comes on again over its target, the renewed contact finds the still-usable flag
// clear and no row runs. Picked up again (from clear of the target), the due row runs.
struct RestCase {
  int stepsDone;
  const char* item;
  const char* target;
  const char* sound;  // what the due row plays
};

void PrintTo(const RestCase& c, std::ostream* os) {
  *os << c.item << " after " << c.stepsDone << " steps";
}

class RcBoatReused : public RcBoat, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RcBoatReused, TheRenewedContactOverItsTargetMatchesNothingUntilPickedUpAgain) {
  const RestCase c = GetParam();
  playUpTo(c.stepsDone - 1);
  fz::Transform& target = object(c.target).transform();
  const fz::Vec3 targetPlace = target.position();
  ASSERT_TRUE(game.drag(c.item, c.target)) << game.error();
  game.advance(kSteps[c.stepsDone - 1].chainSeconds - 0.3);
  ASSERT_FALSE(shapeOn(c.item)) << "the chain is still running";
  // The target comes under the resting item just before its shape comes back on.
  target.setPosition(object(c.item).transform().position());
  const int counterBefore = kCounterAfter[c.stepsDone - 1];
  const int soundsBefore = played(c.sound);
  game.advance(0.3 + kSettle);
  ASSERT_TRUE(shapeOn(c.item));
  EXPECT_EQ(played(c.sound), soundsBefore) << "the renewed contact ran a row";
  EXPECT_EQ(counter(), counterBefore);

  target.setPosition(targetPlace);
  game.frames(2);
  EXPECT_EQ(played(c.sound), soundsBefore);
  play(c.stepsDone);
  EXPECT_EQ(played(c.sound), soundsBefore + 1) << "picked up again, the due row runs";
}

INSTANTIATE_TEST_SUITE_P(EachRest, RcBoatReused,
                         ::testing::Values(RestCase{1, "Drill", "Bottle", "powder"},
                                           RestCase{3, "Drill", "Bottle", "powder"},
                                           RestCase{7, "Glue Gun", "Bottle", "glue"},
                                           RestCase{9, "Glue Gun", "Bottle", "glue"},
                                           RestCase{11, "Glue Gun", "Collide", "glue"}),
                         [](const auto& info) {
                           std::string name = info.param.item;
                           name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                           return name + "AfterStep" + std::to_string(info.param.stepsDone);
                         });

// While a hole's or a bead's chain runs, the item is the chain's: a press and a drag onto its
// target change nothing, and the chain ends where it would have.
struct MidChainCase {
  int step;          // 0-based
  double intoChain;  // seconds after the drop
};

void PrintTo(const MidChainCase& c, std::ostream* os) {
  *os << "step " << c.step + 1 << ", " << c.intoChain << " s in";
}

class RcBoatMidChain : public RcBoat, public ::testing::WithParamInterface<MidChainCase> {};

TEST_P(RcBoatMidChain, TheItemOnItsTargetWhileItsChainRunsMatchesNothing) {
  const MidChainCase c = GetParam();
  playUpTo(c.step);
  const Step& s = kSteps[c.step];
  ASSERT_TRUE(game.drag(s.item, s.target)) << game.error();
  const int drills = played("powder") + played("glue");
  game.advance(c.intoChain);
  const int counterThen = counter();
  ASSERT_TRUE(game.dragAt(s.item, s.target)) << game.error();
  EXPECT_EQ(played("powder") + played("glue") - drills, c.intoChain < 0.5 ? 0 : 1);
  EXPECT_EQ(counter(), counterThen);
  game.advance(s.chainSeconds - c.intoChain + kSettle);
  EXPECT_EQ(played("powder") + played("glue") - drills, 1) << "one use, not two";
  EXPECT_EQ(counter(), kCounterAfter[c.step]);
  play(c.step + 1);  // and the next use is there
  EXPECT_EQ(counter(), kCounterAfter[c.step + 1]);
}

INSTANTIATE_TEST_SUITE_P(HolesAndBeads, RcBoatMidChain,
                         ::testing::Values(MidChainCase{0, 0.3}, MidChainCase{0, 1.0},
                                           MidChainCase{1, 1.8}, MidChainCase{2, 0.3},
                                           MidChainCase{6, 1.0}, MidChainCase{9, 2.5},
                                           MidChainCase{10, 1.6}));

// The glue gun reaches "Collide" only once the bottle's four beads are done: before that the
// mounting area's shape is off. (The mounting area lies on the bottle, so the bottle's shape is
// switched off for the test: the gun then meets the mounting area alone.)
class RcBoatMountingAreaEarly : public RcBoat, public ::testing::WithParamInterface<int> {};

TEST_P(RcBoatMountingAreaEarly, TheGlueGunOnCollideMatchesNothing) {
  const int beadsDone = GetParam();
  playUpTo(6 + beadsDone);
  ASSERT_FALSE(shapeOn("Collide"));
  object("Bottle").getComponent<fz::Collider2D>()->setEnabled(false);
  game.frames(1);
  const float restX = local("Glue Gun").x;

  ASSERT_TRUE(game.drag("Glue Gun", "Collide")) << game.error();
  EXPECT_EQ(played("glue"), beadsDone);
  game.advance(0.7);  // it flies back
  EXPECT_NEAR(local("Glue Gun").x, restX, 0.01f);
  EXPECT_FLOAT_EQ(fill("Glue layer 5"), 0);
  EXPECT_EQ(counter(), beadsDone);

  object("Bottle").getComponent<fz::Collider2D>()->setEnabled(true);
  game.frames(1);
  play(6 + beadsDone);
  EXPECT_EQ(played("glue"), beadsDone + 1);
  EXPECT_FLOAT_EQ(fill("Glue layer " + std::to_string(beadsDone + 1)), 1);
}

INSTANTIATE_TEST_SUITE_P(BeadsOnTheBottle, RcBoatMountingAreaEarly, ::testing::Values(0, 1, 2, 3));

// Rows 11 and 12 share their names: Counter picks the bead.
TEST_F(RcBoat, TheTwoBeadsOnTheMountingAreaGoOneAfterTheOther) {
  playUpTo(10);
  ASSERT_EQ(counter(), 0);
  ASSERT_TRUE(game.drag("Glue Gun", "Collide")) << game.error();
  game.advance(1.6);  // 11.c: Counter is 1 already, but the gun's shape is still off
  EXPECT_EQ(counter(), 1);
  EXPECT_FLOAT_EQ(fill("Glue layer 5"), 1);
  EXPECT_FLOAT_EQ(fill("Glue layer 6"), 0);
  EXPECT_FALSE(shapeOn("Glue Gun"));
  game.advance(0.8 + kSettle);
  EXPECT_FLOAT_EQ(fill("Glue layer 6"), 0) << "row 12 waits for the second drop";
  play(11);
  EXPECT_FLOAT_EQ(fill("Glue layer 6"), 1);
  EXPECT_EQ(played("glue"), 6);
  EXPECT_EQ(counter(), 0);
}

// ---- the tyres ------------------------------------------------------------------------------

// The slot is the tyre's place in the order of arrival, not its name: the scene may list the
// tyres in any order, and the k-th to arrive goes to slot k. The first two become the first of
// their siblings (drawn under the straws), the last two stay where their pick-up put them.
class RcBoatTyres : public RcBoat, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(RcBoatTyres, TheKthTyreDroppedGoesToSlotK) {
  const std::vector<int> order = GetParam();  // tyre numbers, in the order they arrive
  std::vector<fz::Handle<fz::GameObject>> tyres;
  for (int n : order) tyres.emplace_back(&object("Tyre " + std::to_string(n)));
  manager().Tyres = tyres;
  playUpTo(15);

  const V slots[] = {{-114, -200, 0}, {-113, -400, 0}, {108, -194, 0}, {108, -400, 0}};
  for (int k = 0; k < 4; ++k) {
    const std::string name = "Tyre " + std::to_string(order[k]);
    ASSERT_TRUE(shapeOn(name)) << name << " is the one that came in";
    ASSERT_TRUE(game.drag(name, "Bottle")) << game.error();
    game.advance(kSteps[15 + k].chainSeconds + kSettle);
    const fz::Vec3 at = local(name);
    EXPECT_NEAR(at.x, slots[k].x, 0.01f) << name;
    EXPECT_NEAR(at.y, slots[k].y, 0.01f) << name;
  }
  EXPECT_TRUE(active("next"));

  const auto& siblings = object("Boat").transform().children();
  const auto indexOf = [&](int n) {
    return object("Tyre " + std::to_string(n)).transform().siblingIndex();
  };
  EXPECT_EQ(indexOf(order[1]), 0) << "the second tyre is first among its siblings";
  EXPECT_EQ(indexOf(order[0]), 1);
  EXPECT_EQ(indexOf(order[2]), static_cast<int>(siblings.size()) - 2) << "left where picked up";
  EXPECT_EQ(indexOf(order[3]), static_cast<int>(siblings.size()) - 1);
}

INSTANTIATE_TEST_SUITE_P(ArrivalOrders, RcBoatTyres,
                         ::testing::Values(std::vector<int>{1, 2, 3, 4},
                                           std::vector<int>{3, 1, 4, 2},
                                           std::vector<int>{4, 3, 2, 1}));

// ---- a tap is not a step -----------------------------------------------------------------------

class RcBoatDrillTapped : public RcBoat, public ::testing::WithParamInterface<int> {};

// Between holes the drill rests beside the bottle; a tap on it (a press and a release where it
// lies) picks it up and puts it back, and drills nothing. After hole 3 the drill is turned round
// for the holes on the left: in the hand it stays turned, so that its shape never swings over
// the bottle.
TEST_P(RcBoatDrillTapped, ATapOnTheRestingDrillDrillsNothing) {
  const int holesDone = GetParam();
  playUpTo(holesDone);
  const V rest = local("Drill");
  const float facing = scale("Drill").x;
  const int powder = played("powder");

  ASSERT_TRUE(game.press("Drill")) << game.error();
  EXPECT_EQ(scale("Drill").x > 0, facing > 0) << "it faces the way it did";
  ASSERT_TRUE(game.release()) << game.error();
  game.advance(1.0);
  EXPECT_EQ(played("powder"), powder) << "the tap drilled a hole";
  EXPECT_EQ(counter(), holesDone);
  EXPECT_FALSE(active("Hole " + std::to_string(holesDone + 1)));
  EXPECT_NEAR(local("Drill").x, rest.x, 0.01f);
  EXPECT_NEAR(local("Drill").y, rest.y, 0.01f);

  play(holesDone);  // a drag onto the bottle drills it
  EXPECT_EQ(played("powder"), powder + 1);
  EXPECT_TRUE(active("Hole " + std::to_string(holesDone + 1)));
}

INSTANTIATE_TEST_SUITE_P(AfterEachHole, RcBoatDrillTapped, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Holes" + std::to_string(info.param); });

// ---- no dead end ----------------------------------------------------------------------------

// A child taps and drags everything in view at every moment: while each step waits, every item
// is pressed and let go and every item but the one due is dragged onto both targets; while each
// chain runs, the same again, the next item due only pressed (dropping it would be its step,
// which the play makes next). None of it may stop the boat from being finished.
TEST_F(RcBoat, PressesAndDragsAtAnyMomentNeverStopThePlay) {
  const char* const targets[] = {"Bottle", "Collide"};
  const auto inView = [&](const char* name) {
    fz::GameObject* o = game.find(name);
    if (!o || !o->activeInHierarchy()) return false;
    return game.onScreen(name);
  };
  const auto messAbout = [&](const char* spare) {
    for (const char* name : kItems) {
      if (!inView(name)) continue;
      ASSERT_TRUE(game.pressAt(name)) << game.error();
      game.frames(2);
      ASSERT_TRUE(game.release()) << game.error();
      if (spare && std::string(name) == spare) continue;
      for (const char* target : targets) ASSERT_TRUE(game.dragAt(name, target)) << game.error();
    }
    for (const char* target : targets) {
      ASSERT_TRUE(game.tapAt(target)) << game.error();
    }
  };

  game.advance(0.5);
  messAbout("Drill");  // during the start-up
  game.advance(kStartUpSeconds + kSettle);
  for (int i = 0; i < kStepCount; ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    const Step& s = kSteps[i];
    messAbout(s.item);
    game.advance(0.6);  // whatever was dropped in vain is back in its place
    ASSERT_TRUE(game.dragAt(s.item, s.target)) << game.error();
    messAbout(i + 1 < kStepCount ? kSteps[i + 1].item : nullptr);
    game.advance(s.chainSeconds + 0.6);
    ASSERT_EQ(counter(), kCounterAfter[i]);
  }
  ASSERT_TRUE(active("next"));
  ASSERT_TRUE(game.click("next")) << game.error();
  EXPECT_EQ(game.engine.prefs().getInt("UnlockScene"), 4);
}

}  // namespace
