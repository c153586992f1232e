#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "experiments/lemon/LemonManager.h"
#include "flow/SceneIndex.h"
#include "interaction/Drag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Collider2D.h"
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
using testing_support::Pose;
using V = fz::Vec3;

const std::string kOverlay = "Loading Overlay";
const char* const kIndicators[] = {"Indicator 1", "Indicator 2", "Indicator 3", "Indicator 4"};
constexpr float kWaitingX = -570;  // where every item stops when it slides in
constexpr double kStartUp = 4.0;   // three lemons and the first nail, 1 s each
constexpr double kPushIn = 2.4;    // over the lemon, down into it, the next item in
constexpr double kAttach = 1.7;    // onto its place, the next item in
constexpr double kBulb = 0.7;      // into the holder

// The seventeen steps with the values the chains give them: where the item goes, the next item
// and hand, and the trigger shapes the step turns on at its end.
struct StepValues {
  const char* item;
  const char* target;
  V place;
  std::optional<float> depth;  // push-in rows: local y at the end of the push
  const char* next;
  int hides, shows;  // indices of Indicators
  std::vector<const char*> armed;
  bool adBreak = false;
};
const StepValues kSteps[] = {
    {"Nail 1", "Lemon 1", {-319, -7, 0}, -86, "Nail 2", 0, 1, {}},
    {"Nail 2", "Lemon 2", {52, -232, 0}, -311, "Nail 3", 1, 2, {}},
    {"Nail 3", "Lemon 3", {414, 13, 0}, -80, "Coin 1", 2, 0, {}},
    {"Coin 1", "Lemon 1", {-188, -22, 0}, -73, "Coin 2", 0, 1, {}},
    {"Coin 2", "Lemon 2", {183, -252, 0}, -303, "Coin 3", 1, 2, {}},
    {"Coin 3", "Lemon 3", {542, -15, 0}, -74, "Plaas 1", 2, 0, {"Plaas 1", "Nail 1"}},
    {"Plaas 1", "Nail 1", {-328, -134, 0}, {}, "Plaas 2", 0, 1, {"Plaas 2", "Nail 2"}},
    {"Plaas 2", "Nail 2", {44, -358, 0}, {}, "Plaas 3", 1, 2, {"Plaas 3", "Nail 3"}},
    {"Plaas 3", "Nail 3", {404, -127, 0}, {}, "Plaas 4", 2, 0, {"Plaas 4", "Coin 1"}},
    {"Plaas 4", "Coin 1", {-162, -135, 0}, {}, "Plaas 5", 0, 1, {"Plaas 5", "Coin 2"}},
    {"Plaas 5", "Coin 2", {209, -368, 0}, {}, "Plaas 6", 1, 2, {"Plaas 6", "Coin 3"}},
    {"Plaas 6", "Coin 3", {568, -136, 0}, {}, "Wire 1", 2, 0, {"Wire 1", "Plaas 2"}, true},
    {"Wire 1", "Plaas 2", {-171, -306, 0}, {}, "Wire 1 (1)", 0, 1, {"Wire 1 (1)", "Plaas 6"}},
    {"Wire 1 (1)", "Plaas 6", {435, -306, 0}, {}, "Wire 1 (2)", 1, 0, {"Wire 1 (2)", "Plaas 4"}},
    {"Wire 1 (2)", "Plaas 4", {-10, -190, 0}, {}, "Wire 1 (3)", 0, 2, {"Wire 1 (3)", "Plaas 3"}},
    {"Wire 1 (3)", "Plaas 3", {232, -182, 0}, {}, "BulbOff", 2, 3, {"BulbOff"}},
    {"BulbOff", "Bulb", {126, -110, 0}, {}, nullptr, 3, -1, {}},
};
constexpr int kStepCount = 17;
constexpr int kAdBreakStep = 11;  // 0-based: row 12, the last clip

double chainSeconds(int index) {
  if (index < 6) return kPushIn;
  return index < 16 ? kAttach : kBulb;
}

class Lemon : public ExperimentTest {
 protected:
  explicit Lemon(fizzy::Options options = {}) : ExperimentTest(shipped::kLemon, options) {}

  // Until the advertisement break has hidden itself (it takes the screen's presses meanwhile).
  bool waitOutTheAdBreak() {
    for (int frame = 0; frame < 60 * 20; ++frame) {
      if (!active(kOverlay)) return true;
      game.frames(1);
    }
    return false;
  }
  void startUp() { game.advance(kStartUp + kSettle); }
  // Drag step `index` (0-based) onto its target and let its chain (and any ad break) run.
  void play(int index) {
    ASSERT_TRUE(game.drag(kSteps[index].item, kSteps[index].target)) << game.error();
    game.advance(chainSeconds(index) + kSettle);
    ASSERT_TRUE(waitOutTheAdBreak());
  }
  void playFrom(int first, int count) {
    for (int i = first; i < first + count; ++i) play(i);
  }
  void playUpTo(int count) {
    startUp();
    playFrom(0, count);
  }
};

// ---- where every link leaves its objects -----------------------------------------------------

std::vector<LinkEnd> linksOf(const StepValues& s) {
  std::vector<LinkEnd> links;
  const Pose hidden{.object = kIndicators[s.hides], .shown = false};
  if (!s.next) {  // the bulb
    links.push_back({"17.a", 0.7, {{.object = s.item, .local = s.place}, hidden}});
    links.push_back({"17.b",
                     0.7,
                     {{.object = "BulbOn", .shown = true},
                      {.object = "BulbOff", .shown = true},
                      {.object = "next", .shown = true}}});
    return links;
  }
  std::vector<Pose> arrival = {{.object = s.next, .localX = kWaitingX},
                               {.object = kIndicators[s.shows], .shown = true},
                               {.object = kOverlay, .shown = s.adBreak}};
  for (const char* armed : s.armed) arrival.push_back({.object = armed, .shapeOn = true});
  if (s.depth) {
    links.push_back({"r.a", 0.7, {{.object = s.item, .local = s.place, .shapeOn = false}, hidden}});
    links.push_back({"r.b", 1.4, {{.object = s.item, .local = V{s.place.x, *s.depth, 0}}}});
    links.push_back({"r.c, r.d", 2.4, arrival});
  } else {
    links.push_back({"r.a",
                     0.7,
                     {{.object = s.item, .local = s.place, .shapeOn = false},
                      {.object = s.target, .shapeOn = false},
                      hidden}});
    links.push_back({"r.b (the break waits)", 1.5, {{.object = kOverlay, .shown = false}}});
    links.push_back({"r.b, r.c", 1.7, arrival});
  }
  return links;
}

// The whole experiment through the pointer, link by link, to the bulb and Next().
TEST_F(Lemon, EveryLinkLeavesItsObjectsWhereTheChainSaysAndNextGoesBackToTheCarousel) {
  expectLinkEnds(game,
                 {{"0.a", 1.0, {{.object = "Lemon 3", .localX = 470}}},
                  {"0.b", 2.0, {{.object = "Lemon 2", .localX = 105}}},
                  {"0.c", 3.0, {{.object = "Lemon 1", .localX = -260}}},
                  {"0.d, 0.e",
                   4.0,
                   {{.object = "Nail 1", .localX = kWaitingX, .shapeOn = true},
                    {.object = kIndicators[0], .shown = true}}}},
                 0);
  for (const StepValues& step : kSteps) {
    SCOPED_TRACE(step.item);
    game.advance(kSettle);
    ASSERT_TRUE(waitOutTheAdBreak());
    const double took = dropForStep(game, step.item, step.target);
    ASSERT_GE(took, 0);
    expectLinkEnds(game, linksOf(step), took);
  }

  // The end: both bulbs on, the next button, and no item's trigger shape left on.
  game.advance(kSettle);
  for (const char* name : {"BulbOff", "BulbOn", "next"}) EXPECT_TRUE(active(name)) << name;
  for (const StepValues& step : kSteps) EXPECT_FALSE(shapeOn(step.item)) << step.item;
  for (const char* hand : kIndicators) EXPECT_FALSE(active(hand)) << hand;
  EXPECT_EQ(traced("sound play \"bulb\""), 1);
  EXPECT_EQ(traced("sound play \"switch\""), 4);
  EXPECT_EQ(traced("sound play \"Clicked\""), 6) << "the clips click on; nothing else does";
  EXPECT_EQ(traced("sound play \"asset move\""), 6);
  EXPECT_EQ(traced("log info \"plasss\""), 8) << "rows 7 to 14, once each";
  EXPECT_EQ(traced("ad interstitial show 1"), 1) << "one advertisement break";

  game.clearTrace();
  ASSERT_TRUE(game.click("next")) << game.error();
  EXPECT_TRUE(game.traced("pref set UnlockScene 3"));
  expectLoadingInto(fizzy::scenes::kSelection);
}

// ---- Next() and the stored progress ----------------------------------------------------------

using testing_support::ProgressCase;
class LemonNext : public Lemon, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(LemonNext, RaisesTheProgressToThreeAndLeavesAHigherOneAlone) {
  const ProgressCase c = GetParam();
  if (c.stored >= 0) game.engine.prefs().setInt("UnlockScene", c.stored);
  game.clearTrace();
  game.component<fizzy::LemonManager>("Lemon Lab")->Next();
  EXPECT_EQ(game.engine.prefs().getInt("UnlockScene"), c.expected);
  EXPECT_EQ(game.traced("pref set UnlockScene 3"), c.expected == 3 && c.stored != 3);
  EXPECT_TRUE(game.traced("sound play \"Clicked\""));
  EXPECT_TRUE(game.waitForScene(fizzy::scenes::kSelection));
}

INSTANTIATE_TEST_SUITE_P(StoredProgress, LemonNext,
                         ::testing::Values(ProgressCase{-1, 3}, ProgressCase{0, 3},
                                           ProgressCase{1, 3}, ProgressCase{2, 3},
                                           ProgressCase{3, 3}, ProgressCase{6, 6}));

// ---- the advertisement break in every network mode -------------------------------------------

struct AdCase {
  const char* name;
  const char* ads;
  bool offline;
  int interstitials;  // shown in the break: -1 when the mode leaves it to chance
};
class LemonAdBreak : public Lemon, public ::testing::WithParamInterface<AdCase> {
 protected:
  static fizzy::Options optionsFor(const AdCase& c) {
    fizzy::Options options;
    options.ads = c.ads;
    options.offline = c.offline;
    return options;
  }
  LemonAdBreak() : Lemon(optionsFor(GetParam())) {}
};

// The break comes once, after "Wire 1" has arrived, ends by itself whatever the network does,
// and everything the child did before it is still in place afterwards.
TEST_P(LemonAdBreak, EndsAndThePlayGoesOnWithNothingLost) {
  const AdCase c = GetParam();
  playUpTo(kAdBreakStep);
  EXPECT_FALSE(active(kOverlay));
  ASSERT_TRUE(game.drag("Plaas 6", "Coin 3")) << game.error();
  game.advance(kAttach - 0.2);
  EXPECT_FALSE(active(kOverlay)) << "not before the wire has arrived";
  game.advance(0.3);
  EXPECT_TRUE(active(kOverlay));
  EXPECT_NEAR(local("Wire 1").x, kWaitingX, 0.01f);
  ASSERT_TRUE(waitOutTheAdBreak()) << "the break never ended";
  if (c.interstitials >= 0) {
    EXPECT_EQ(static_cast<int>(game.eventsStartingWith("ad interstitial show").size()),
              c.interstitials);
  }

  for (int i = 0; i <= kAdBreakStep; ++i) {
    const StepValues& s = kSteps[i];
    const V expected = s.depth ? V{s.place.x, *s.depth, 0} : s.place;
    EXPECT_NEAR(local(s.item).x, expected.x, 0.01f) << s.item;
    EXPECT_NEAR(local(s.item).y, expected.y, 0.01f) << s.item;
  }
  EXPECT_TRUE(active(kIndicators[0]));
  EXPECT_TRUE(shapeOn("Wire 1"));

  playFrom(kAdBreakStep + 1, kStepCount - kAdBreakStep - 1);
  EXPECT_TRUE(active("next"));
  EXPECT_FALSE(active(kOverlay)) << "shown once only";
}

INSTANTIATE_TEST_SUITE_P(NetworkModes, LemonAdBreak,
                         ::testing::Values(AdCase{"Fill", "fill", false, 1},
                                           AdCase{"NoFill", "nofill", false, 0},
                                           AdCase{"Slow", "slow", false, -1},
                                           AdCase{"Flaky", "flaky", false, -1},
                                           AdCase{"Offline", "fill", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- drops that no row takes ------------------------------------------------------------------

struct WrongDrop {
  int stepsDone;
  const char* item;
  const char* target;
};
void PrintTo(const WrongDrop& c, std::ostream* os) {
  *os << c.item << " onto " << c.target;
}
class LemonWrongDrop : public Lemon, public ::testing::WithParamInterface<WrongDrop> {};

// The item is carried high over the scene and down onto the wrong target, so that it touches
// nothing else on the way (a straight line would cross its own target first).
TEST_P(LemonWrongDrop, TheItemGoesBackAndWaitsForItsOwnTarget) {
  const WrongDrop c = GetParam();
  const StepValues& row = kSteps[c.stepsDone];
  playUpTo(c.stepsDone);
  const V waiting = local(c.item);
  const std::string overhead = " 4.6\n";
  const fz::Vec3 from = object(c.item).transform().position();
  const fz::Vec3 to = object(c.target).transform().position();
  game.clearTrace();
  ASSERT_TRUE(game.press(c.item)) << game.error();
  ASSERT_TRUE(game.run("move " + std::to_string(from.x) + overhead + "move " +
                       std::to_string(to.x) + overhead))
      << game.error();
  ASSERT_TRUE(game.moveTo(c.target)) << game.error();
  ASSERT_TRUE(game.release()) << game.error();
  game.advance(0.7);  // it flies back
  EXPECT_NEAR(local(c.item).x, waiting.x, 0.01f);
  EXPECT_NEAR(local(c.item).y, waiting.y, 0.01f);
  EXPECT_TRUE(shapeOn(c.item));
  EXPECT_TRUE(active(kIndicators[row.hides])) << "still waiting for the step";
  // No step started: the one sound is the item's own on its way home.
  EXPECT_EQ(game.eventsStartingWith("sound play"),
            std::vector<std::string>{"sound play \"fly back\""});
  play(c.stepsDone);  // its own target still takes it
  EXPECT_TRUE(active(row.shows < 0 ? "next" : kIndicators[row.shows]));
}

INSTANTIATE_TEST_SUITE_P(Drops, LemonWrongDrop,
                         ::testing::Values(WrongDrop{0, "Nail 1", "Lemon 2"},
                                           WrongDrop{4, "Coin 2", "Lemon 3"},
                                           WrongDrop{6, "Plaas 1", "Lemon 2"},
                                           WrongDrop{12, "Wire 1", "Lemon 1"},
                                           WrongDrop{16, "BulbOff", "Lemon 2"}));

// ---- a pushed-in nail or coin stays in its lemon ------------------------------------------------

struct PulledOut {
  int stepsDone;      // the chain that switched its shape back on as a clip's target
  const char* item;   // the nail or coin
  const char* lemon;  // its lemon
  int row;            // its push-in row, 0-based
};
void PrintTo(const PulledOut& c, std::ostream* os) {
  *os << c.item;
}
class LemonPulledOut : public Lemon, public ::testing::WithParamInterface<PulledOut> {};

// Once its shape is on again, the child may press it, pull it out of its lemon and push it back
// in: nothing moves, its row does not run again and the item after it stays where it was used.
// The press only says "not yet".
TEST_P(LemonPulledOut, PressingAndDraggingItDoesNotPushItInAgain) {
  const PulledOut c = GetParam();
  playUpTo(c.stepsDone);
  ASSERT_TRUE(shapeOn(c.item));
  const StepValues& row = kSteps[c.row];
  const V in = local(c.item);
  ASSERT_NEAR(in.y, *row.depth, 0.01f);
  const V used = local(row.next);
  game.clearTrace();

  ASSERT_TRUE(game.press(c.item)) << game.error();
  ASSERT_TRUE(game.run("move -8 -4\nmove -6 -3\nmove -4 -2")) << game.error();  // out, far left
  ASSERT_TRUE(game.moveTo(c.lemon)) << game.error();                            // back in
  ASSERT_TRUE(game.release()) << game.error();
  game.advance(kPushIn + kSettle);

  EXPECT_NEAR(local(c.item).x, in.x, 0.01f) << "it stayed in its lemon";
  EXPECT_NEAR(local(c.item).y, in.y, 0.01f);
  EXPECT_NEAR(local(row.next).x, used.x, 0.01f) << "the next item was not sent back out";
  EXPECT_NEAR(local(row.next).y, used.y, 0.01f);
  EXPECT_EQ(game.eventsStartingWith("sound play"),
            std::vector<std::string>{"sound play \"not yet\""});
  EXPECT_TRUE(shapeOn(c.item)) << "still the clip's target";
  play(c.stepsDone);  // and the clip goes on
  EXPECT_FALSE(shapeOn(c.item));
}

INSTANTIATE_TEST_SUITE_P(NailsAndCoins, LemonPulledOut,
                         ::testing::Values(PulledOut{6, "Nail 1", "Lemon 1", 0},
                                           PulledOut{7, "Nail 2", "Lemon 2", 1},
                                           PulledOut{9, "Coin 1", "Lemon 1", 3},
                                           PulledOut{11, "Coin 3", "Lemon 3", 5}));

// ---- "plasss" -----------------------------------------------------------------------------------

// Rows 7 to 14 log on every contact whose names match, also when the item is not in the child's
// hand (here it is put onto its target without the pointer): the step does not run then.
struct Contact {
  int stepsDone;  // the item is armed and waits
  bool logs;
};
void PrintTo(const Contact& c, std::ostream* os) {
  *os << "row " << c.stepsDone + 1;
}
class LemonLog : public Lemon, public ::testing::WithParamInterface<Contact> {};

TEST_P(LemonLog, OnlyRowsSevenToFourteenLogAndAnUnheldItemStartsNoStep) {
  const Contact c = GetParam();
  const StepValues& row = kSteps[c.stepsDone];
  playUpTo(c.stepsDone);
  game.clearTrace();
  fz::Transform& item = object(row.item).transform();
  const V waiting = item.position();
  item.setPosition(object(row.target).transform().position());
  game.frames(3);
  EXPECT_EQ(traced("log info \"plasss\""), c.logs ? 1 : 0);
  EXPECT_TRUE(game.eventsStartingWith("sound play").empty()) << "no step without the flag";
  EXPECT_TRUE(active(kIndicators[row.hides]));

  item.setPosition(waiting);
  game.frames(2);
  game.clearTrace();
  play(c.stepsDone);  // held, it matches and runs
  EXPECT_EQ(traced("log info \"plasss\""), c.logs ? 1 : 0);
  EXPECT_TRUE(active(row.shows < 0 ? "next" : kIndicators[row.shows]));
}

INSTANTIATE_TEST_SUITE_P(Rows, LemonLog,
                         ::testing::Values(Contact{0, false}, Contact{5, false}, Contact{6, true},
                                           Contact{11, true}, Contact{12, true}, Contact{13, true},
                                           Contact{14, false}, Contact{16, false}));

// ---- no dead end
// ----------------------------------------------------------------------------------

// Presses and drags at awkward moments: on an item in the middle of its own step, on the next
// item while it slides in, on the screen during the ad break. The experiment can still be
// finished afterwards.
struct Mischief {
  const char* name;
  int stepsDone;   // the step whose chain is running
  double into;     // seconds after its drag
  const char* on;  // what is pressed (and dragged onto `onto`, if given)
  const char* onto;
};
void PrintTo(const Mischief& c, std::ostream* os) {
  *os << c.name;
}
class LemonNoDeadEnd : public Lemon, public ::testing::WithParamInterface<Mischief> {};

TEST_P(LemonNoDeadEnd, TheExperimentCanStillBeFinished) {
  const Mischief c = GetParam();
  playUpTo(c.stepsDone);
  ASSERT_TRUE(game.drag(kSteps[c.stepsDone].item, kSteps[c.stepsDone].target)) << game.error();
  game.advance(c.into);
  if (c.onto) {
    ASSERT_TRUE(game.dragAt(c.on, c.onto)) << game.error();
  } else {
    ASSERT_TRUE(game.tapAt(c.on)) << game.error();
  }
  game.advance(chainSeconds(c.stepsDone) + kSettle);
  ASSERT_TRUE(waitOutTheAdBreak());
  for (int i = c.stepsDone + 1; i < kStepCount; ++i) {
    if (!shapeOn(kSteps[i].item)) continue;  // a step the mischief already played
    play(i);
  }
  EXPECT_TRUE(active("next"));
  EXPECT_TRUE(active("BulbOn"));
}

INSTANTIATE_TEST_SUITE_P(
    Moments, LemonNoDeadEnd,
    ::testing::Values(Mischief{"NailPressedWhileItGoesIn", 0, 0.3, "Nail 1", nullptr},
                      Mischief{"NailDraggedWhileItSinks", 0, 1.0, "Nail 1", "Lemon 2"},
                      Mischief{"NextNailGrabbedMidSlide", 0, 1.9, "Nail 2", nullptr},
                      Mischief{"NextNailTakenMidSlide", 0, 1.9, "Nail 2", "Lemon 2"},
                      Mischief{"CoinGrabbedMidSlide", 2, 1.9, "Coin 1", nullptr},
                      Mischief{"LemonPressedMidStep", 3, 0.5, "Lemon 1", nullptr},
                      Mischief{"ClipPressedWhileItGoesOn", 6, 0.3, "Plaas 1", nullptr},
                      Mischief{"NextClipPressedMidSlide", 6, 1.2, "Plaas 2", nullptr},
                      Mischief{"ScreenPressedDuringTheBreak", 11, 3.0, "Wire 1", "Plaas 2"},
                      Mischief{"BulbPressedMidSlide", 15, 1.2, "BulbOff", "Bulb"},
                      Mischief{"BulbPressedWhileItGoesIn", 16, 0.3, "BulbOff", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
