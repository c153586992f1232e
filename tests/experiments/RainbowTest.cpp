#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "experiments/rainbow/RainbowManager.h"
#include "flow/SceneIndex.h"
#include "interaction/Drag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Button.h"
#include "platform/nodes/Collider2D.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/store/KeyValueStore.h"
#include "platform/systems/Camera.h"
#include "platform/tween/RunningTween.h"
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
using V = fz::Vec3;

constexpr double kStartUpSeconds = 3.4;  // three beakers (0.8 s each), then the jug (1 s)
// The ad break after the colours: the bar fills for 4 s of game time, and the interstitial in
// the middle stops the game clock for its 2 s.
constexpr double kAdBreakSeconds = 6.5;

// The whole play in order: twelve pours, three stirs and the torch, each with how long the
// chain it starts runs (the sums of the chain's durations and delays).
struct Move {
  const char* item;
  const char* target;  // null: a press on the item's button
  double chainSeconds;
};
const std::vector<Move> kPlay = {
    {"Jug", "Beaker3", 6.3},                             // 0: row 1
    {"Jug", "Beaker2", 6.3},                             // 1: row 2
    {"Jug", "Beaker1", 7.3},                             // 2: row 3, then the soda jar in
    {"Front", "Beaker3", 5.8},                           // 3: row 4
    {"Front", "Beaker2", 5.8},                           // 4: row 5
    {"Front", "Beaker1", 7.8},                           // 5: row 6, a pause, the colours in
    {"ColorBeaker1", "Beaker3", 6.3},                    // 6: row 7
    {"ColorBeaker2", "Beaker2", 6.3},                    // 7: row 8
    {"ColorBeaker3", "Beaker1", 7.0 + kAdBreakSeconds},  // 8: row 9, the colours out, the ad
    {"Beaker3", nullptr, 3.0},                           // 9: PurpleMix
    {"Beaker2", nullptr, 3.0},                           // 10: RedMix
    {"Beaker1", nullptr, 4.0},                           // 11: YellowMix, the final jug in
    {"Beaker3", "FinalJug", 6.3},                        // 12: row 10
    {"Beaker2", "FinalJug", 6.3},                        // 13: row 11
    {"Beaker1", "FinalJug", 8.1},                        // 14: row 12, the torch in
    {"Torch", nullptr, 2.5},                             // 15: the rainbow
};
constexpr int kFirstStir = 9;
constexpr int kFirstFinalPour = 12;
constexpr int kTorch = 15;

// ---- where every link leaves its objects, from the step tables ---------------------------

// Rows 1-3: the jug over P, tipped -65, JugWater down to F while the served beaker's water
// rises 1.5 s into the pour; back upright after 1 s; home to (-500, -224), or out to -1000.
std::vector<LinkEnd> jugPour(int row, V over, float waterLeft, const char* water,
                             const char* nextIndicator) {
  const std::string r = std::to_string(row);
  const bool last = row == 3;
  std::vector<LinkEnd> links = {
      {r + ".a", 0.7, {{.object = "Jug", .local = over}}},
      {r + ".b", 1.4, {{.object = "Jug", .angle = -65}}},
      {r + ".c delay", 2.8, {{.object = water, .scale = V{1, 0, 1}}}},
      {r + ".c",
       3.9,
       {{.object = water, .scale = V{1, 1, 1}}, {.object = "Jug water", .fill = waterLeft}}},
      {r + ".d delay", 4.8, {{.object = "Jug", .angle = -65}}},
      {r + ".d", 5.6, {{.object = "Jug", .angle = 0}}},
      {r + ".e", 6.3, {{.object = "Jug", .local = V{last ? -1000.0f : -500.0f, -224, 0}}}},
  };
  if (!last)
    links.push_back(
        {r + ".f",
         6.35,
         {{.object = "Jug", .shapeOn = true}, {.object = nextIndicator, .shown = true}}});
  else
    links.push_back({"3.f, 3.g",
                     7.35,
                     {{.object = "Jug", .shown = false},
                      {.object = "Front", .localX = -500, .shapeOn = true},
                      {.object = "Beaker3", .shapeOn = true},
                      {.object = "Indicator0", .shown = true}}});
  return links;
}

// Rows 4-6: the jar over P, tipped -40; its own soda shrinks to s over 1.5 s while the
// served beaker's heap grows to 0.75 after 1 s; upright after 1 s; home, or out.
std::vector<LinkEnd> sodaPour(int row, V over, float sodaLeft, const char* heap,
                              const char* nextIndicator) {
  const std::string r = std::to_string(row);
  const bool last = row == 6;
  std::vector<LinkEnd> links = {
      {r + ".a", 0.7, {{.object = "Front", .local = over}}},
      {r + ".b", 1.4, {{.object = "Front", .angle = -40}}},
      {r + ".c delay", 2.3, {{.object = heap, .scale = V{0.75f, 0, 1}}}},
      {r + ".c",
       3.4,
       {{.object = heap, .scale = V{0.75f, 0.75f, 0.75f}},
        {.object = "Soda in the jar", .scale = V{sodaLeft, sodaLeft, sodaLeft}}}},
      {r + ".d delay", 4.3, {{.object = "Front", .angle = -40}}},
      {r + ".d", 5.1, {{.object = "Front", .angle = 0}}},
      {r + ".e", 5.8, {{.object = "Front", .local = V{last ? -1000.0f : -500.0f, -224, 0}}}},
  };
  if (!last)
    links.push_back(
        {r + ".f",
         5.85,
         {{.object = "Front", .shapeOn = true}, {.object = nextIndicator, .shown = true}}});
  else
    links.insert(links.end(), {{"6.f", 6.8, {{.object = "Front", .localX = -500, .shown = false}}},
                               {"6.g, 6.h",
                                7.85,
                                {{.object = "Colours", .localX = -350},
                                 {.object = "ColorBeaker1", .shapeOn = true},
                                 {.object = "Beaker3", .shapeOn = true},
                                 {.object = "Indicator0", .shown = true}}}});
  return links;
}

// Rows 7-9: the colour beaker over P (in its group), tipped -90; it empties over 2 s while
// the beaker's colour layer fills after 1.5 s; upright after 1 s; away to world x -30 (far
// moves are read a frame after their end: their last frame covers more than the tolerance).
std::vector<LinkEnd> colourPour(int row, const char* item, V over, const char* left,
                                const char* layer, const char* nextIndicator,
                                const char* nextBeaker, const char* nextColour) {
  const std::string r = std::to_string(row);
  std::vector<LinkEnd> links = {
      {r + ".a", 0.7, {{.object = item, .local = over}}},
      {r + ".b", 1.4, {{.object = item, .angle = -90}}},
      {r + ".c delay", 2.8, {{.object = layer, .fill = 0}}},
      {r + ".c", 3.9, {{.object = layer, .fill = 1}, {.object = left, .fill = 0}}},
      {r + ".d delay", 4.8, {{.object = item, .angle = -90}}},
      {r + ".d", 5.6, {{.object = item, .angle = 0}}},
      {r + ".e", 6.32, {{.object = item, .worldX = -30}}},
  };
  if (nextColour)
    links.push_back({r + ".f",
                     6.35,
                     {{.object = item, .shown = false},
                      {.object = nextIndicator, .shown = true},
                      {.object = nextBeaker, .shapeOn = true},
                      {.object = nextColour, .shapeOn = true}}});
  else
    links.insert(
        links.end(),
        {{"9.f", 7.02, {{.object = item, .shown = false}, {.object = "Colours", .worldX = -30}}},
         {"9.g",
          7.05,
          {{.object = "Colours", .shown = false},
           {.object = "Indicator0", .shown = true},
           {.object = "Loading Overlay", .shown = true}}}});
  return links;
}

// Stirring: 3 s paced by `moveit`; the beaker back upright 0.2 s later; the next button's hand.
std::vector<LinkEnd> stir(const char* beaker, const char* nextIndicator) {
  return {{"stirring", 2.9, {{.object = nextIndicator, .shown = false}}},
          {"6", 3.0, {{.object = "moveit", .worldX = 1}}},
          {"7, 8", 3.05, {{.object = nextIndicator, .shown = true}}},
          {"7", 3.2, {{.object = beaker, .angle = 0}}}};
}
std::vector<LinkEnd> lastStir() {
  return {{"stirring", 2.9, {{.object = "Indicator3", .shown = false}}},
          {"6", 3.0, {{.object = "moveit", .worldX = 1}}},
          {"7", 3.2, {{.object = "Beaker1", .angle = 0}}},
          {"9", 4.0, {{.object = "FinalJug", .localX = -323}}},
          {"10",
           4.05,
           {{.object = "Indicator3", .shown = true},
            {.object = "FinalJug", .shapeOn = true},
            {.object = "Beaker3", .shapeOn = true},
            {.object = "Purple layer", .shapeOn = true}}}};
}

// Rows 10-12: the beaker over the final jug, tipped 90; its layer pours down to half over 2 s
// while the jug's band fills after 1.5 s; upright after 1 s; away to world x -30.
std::vector<LinkEnd> finalPour(int row, const char* beaker, const char* layer, const char* band,
                               const char* nextBeaker, const char* nextLayer) {
  const std::string r = std::to_string(row);
  std::vector<LinkEnd> links = {
      {r + ".a",
       0.7,
       {{.object = beaker, .local = V{-260, 35, 0}}, {.object = layer, .shapeOn = false}}},
      {r + ".b", 1.4, {{.object = beaker, .angle = 90}}},
      {r + ".c delay", 2.8, {{.object = band, .fill = 0}}},
      {r + ".c", 3.9, {{.object = band, .fill = 1}, {.object = layer, .fill = 0.5f}}},
      {r + ".d delay", 4.8, {{.object = beaker, .angle = 90}}},
      {r + ".d", 5.6, {{.object = beaker, .angle = 0}}},
      {r + ".e", 6.32, {{.object = beaker, .worldX = -30}}},
  };
  if (nextBeaker)
    links.push_back({r + ".f",
                     6.35,
                     {{.object = beaker, .shown = false},
                      {.object = "Indicator3", .shown = true},
                      {.object = nextBeaker, .shapeOn = true},
                      {.object = nextLayer, .shapeOn = true}}});
  else
    links.insert(
        links.end(),
        {{"12.f", 7.1, {{.object = beaker, .shown = false}, {.object = "FinalJug", .localX = 0}}},
         {"12.g", 8.1, {{.object = "Torch", .localX = -300}, {.object = "Black", .shown = false}}},
         {"12.h", 8.15, {{.object = "Black", .shown = true}}}});
  return links;
}

// The finale: `next` only once the rainbow is fully there, 2.5 s after the press.
const std::vector<LinkEnd> kTorchLinks = {
    {"light", 0.05, {{.object = "Light", .shown = true}}},
    {"rainbow fading in", 2.45, {{.object = "next", .shown = false}}},
    {"the end", 2.55, {{.object = "next", .shown = true}}},
};

const std::vector<LinkEnd> kStartUpLinks = {
    {"0.a", 0.8, {{.object = "Beaker1", .localX = 504}}},
    {"0.b", 1.6, {{.object = "Beaker2", .localX = 310}}},
    {"0.c", 2.4, {{.object = "Beaker3", .localX = 116}, {.object = "Jug", .shapeOn = false}}},
    {"0.d, 0.e",
     3.45,
     {{.object = "Jug", .localX = -500, .shapeOn = true},
      {.object = "Beaker3", .shapeOn = true},
      {.object = "Beaker2", .shapeOn = false},
      {.object = "Indicator0", .shown = true}}},
};

std::vector<std::vector<LinkEnd>> moveLinks() {
  return {
      jugPour(1, {-90, 78, 0}, 0.6f, "Water3", "Indicator1"),
      jugPour(2, {111, 85, 0}, 0.3f, "Water2", "Indicator2"),
      jugPour(3, {328, 85, 0}, 0.0f, "Water1", nullptr),
      sodaPour(4, {-5, 80, 0}, 0.9f, "Soda3", "Indicator1"),
      sodaPour(5, {200, 80, 0}, 0.75f, "Soda2", "Indicator2"),
      sodaPour(6, {400, 80, 0}, 0.65f, "Soda1", nullptr),
      colourPour(7, "ColorBeaker1", {335, 272, 0}, "Purple left", "Purple layer", "Indicator1",
                 "Beaker2", "ColorBeaker2"),
      colourPour(8, "ColorBeaker2", {530, 272, 0}, "Red left", "Red layer", "Indicator2", "Beaker1",
                 "ColorBeaker3"),
      colourPour(9, "ColorBeaker3", {720, 272, 0}, "Yellow left", "Yellow layer", nullptr, nullptr,
                 nullptr),
      stir("Beaker3", "Indicator1"),
      stir("Beaker2", "Indicator2"),
      lastStir(),
      finalPour(10, "Beaker3", "Purple layer", "Final purple", "Beaker2", "Red layer"),
      finalPour(11, "Beaker2", "Red layer", "Final red", "Beaker1", "Yellow layer"),
      finalPour(12, "Beaker1", "Yellow layer", "Final yellow", nullptr, nullptr),
      kTorchLinks,
  };
}

const std::string kAssetMove = "sound play \"asset move\"";

class Rainbow : public ExperimentTest {
 protected:
  Rainbow() : ExperimentTest(shipped::kRainbow) {}

  fizzy::RainbowManager& manager() { return *game.component<fizzy::RainbowManager>("Rainbow lab"); }

  void startUp() { game.advance(kStartUpSeconds + kSettle); }
  // Move `index` through the pointer; returns the game time its step began (negative: it did
  // not begin).
  double begin(int index) {
    const Move& m = kPlay[index];
    if (m.target) return dropForStep(game, m.item, m.target);
    if (!game.click(m.item)) {
      ADD_FAILURE() << game.error();
      return -1;
    }
    return game.engine.time().time;
  }
  void play(int index) {
    ASSERT_GE(begin(index), 0) << kPlay[index].item;
    game.advance(kPlay[index].chainSeconds + kSettle);
  }
  void playUpTo(int count) {
    startUp();
    for (int i = 0; i < count; ++i) play(i);
  }
};

// ---- the whole experiment, as a child plays it --------------------------------------------

TEST_F(Rainbow, TwelvePoursThreeStirsAndTheTorchMakeTheRainbowAndNextGoesToTheCarousel) {
  expectLinkEnds(game, kStartUpLinks, 0);
  game.advance(kSettle);
  const std::vector<std::vector<LinkEnd>> links = moveLinks();
  const std::vector<int> counterAfter = {1, 2, 0, 1, 2, 0};
  for (int i = 0; i < static_cast<int>(kPlay.size()); ++i) {
    SCOPED_TRACE("move " + std::to_string(i) + ": " + kPlay[i].item);
    const double began = begin(i);
    ASSERT_GE(began, 0);
    expectLinkEnds(game, links[i], began);
    game.advance(i == 8 ? kAdBreakSeconds : kSettle);
    if (i < 6) {
      EXPECT_EQ(manager().Counter, counterAfter[i]);
    }
    if (i >= kFirstStir && i < kFirstFinalPour) {
      const std::string n = std::to_string(3 - (i - kFirstStir));  // Beaker3, 2, 1
      EXPECT_FLOAT_EQ(alpha("Water" + n), 0) << "stirred away";
      EXPECT_FLOAT_EQ(alpha("Soda" + n), 0);
      EXPECT_FALSE(interactable("Beaker" + n)) << "one stirring per beaker";
    }
    if (i == 8) {
      EXPECT_FALSE(active("Loading Overlay")) << "the ad break is over";
    }
  }

  // The end state.
  EXPECT_FLOAT_EQ(fill("Jug water"), 0);
  for (const char* n : {"1", "2", "3"}) {
    EXPECT_EQ(scale(std::string("Water") + n), (V{1, 1, 1}));
    EXPECT_EQ(scale(std::string("Soda") + n), (V{0.75f, 0.75f, 0.75f}));
  }
  for (const char* layer : {"Purple layer", "Red layer", "Yellow layer"})
    EXPECT_FLOAT_EQ(fill(layer), 0.5f) << layer;
  for (const char* band : {"Final purple", "Final red", "Final yellow"})
    EXPECT_FLOAT_EQ(fill(band), 1) << band;
  EXPECT_FLOAT_EQ(alpha("Rainbow"), 1);
  EXPECT_TRUE(active("Light"));
  EXPECT_TRUE(active("Black"));
  EXPECT_TRUE(active("FinalJug"));
  EXPECT_TRUE(object("Fireworks").getComponent<fz::ParticleSystem>()->isPlaying());
  EXPECT_EQ(manager().Counter, 0);
  for (const char* indicator : {"Indicator0", "Indicator1", "Indicator2", "Indicator3"})
    EXPECT_FALSE(active(indicator)) << indicator;
  // No row can match any more: every item is hidden or cannot touch anything.
  for (const char* item :
       {"Jug", "Front", "ColorBeaker1", "ColorBeaker2", "ColorBeaker3", "Beaker1", "Beaker2",
        "Beaker3", "Purple layer", "Red layer", "Yellow layer"})
    EXPECT_TRUE(!active(item) || !shapeOn(item)) << item;
  EXPECT_FALSE(object("Torch").getComponent<fz::Button>()->enabled());
  EXPECT_FALSE(active("Loading Overlay")) << "shown once, at the end of the colours";
  EXPECT_EQ(traced("ad interstitial show 1"), 1) << "one interstitial, in the middle";
  EXPECT_EQ(game.eventsStartingWith("ad interstitial show").size(), 1u);
  EXPECT_EQ(traced(kClicked), 3) << "the pours take no click, the stirs do";

  // The sounds of the water phase and of the end, in order (the music aside).
  const std::vector<std::string> sounds = soundsBesidesTheMusic();
  const std::vector<std::string> waterPhase = {
      "sound play \"in\"",  "sound play \"in\"",   "sound play \"in\"",
      "sound play \"in\"",                                                 // start-up
      kAssetMove,           "sound play \"fill\"", "sound stop \"fill\"",  // row 1
      kAssetMove,           "sound play \"fill\"", "sound stop \"fill\"",  // row 2
      kAssetMove,           "sound play \"fill\"", "sound stop \"fill\"",  // row 3
      "sound play \"out\"", "sound play \"in\""};
  ASSERT_GE(sounds.size(), waterPhase.size());
  EXPECT_EQ(std::vector<std::string>(sounds.begin(), sounds.begin() + waterPhase.size()),
            waterPhase);
  const std::vector<std::string> theEnd = {"sound play \"switch\"", "sound play \"play\""};
  EXPECT_EQ(std::vector<std::string>(sounds.end() - 2, sounds.end()), theEnd);
  EXPECT_EQ(traced("sound play \"out\""), 1 + 3 + 2 + 1 + 3)
      << "jug once, jar thrice, colour beakers twice and their group once, the beakers thrice";

  game.clearTrace();
  ASSERT_TRUE(game.click("next")) << game.error();
  EXPECT_EQ(game.engine.prefs().getInt("UnlockScene"), 2);
  EXPECT_TRUE(game.traced("pref set UnlockScene 2"));
  expectLoadingInto(fizzy::scenes::kSelection);
}

// ---- the way out: 0 or 1 stores 2, more is left alone ---------------------------------------

using testing_support::ProgressCase;

class RainbowNext : public Rainbow, public ::testing::WithParamInterface<ProgressCase> {};

// Next() does not look at the experiment, so the button is simply shown here.
TEST_P(RainbowNext, StoresTwoOnlyOverOneOrLess) {
  const ProgressCase c = GetParam();
  if (c.stored >= 0) game.engine.prefs().setInt("UnlockScene", c.stored);
  object("next").setActive(true);
  game.frames(1);
  game.clearTrace();
  ASSERT_TRUE(game.click("next")) << game.error();
  EXPECT_EQ(game.engine.prefs().getInt("UnlockScene"), c.expected);
  expectStoredBeforeTheClick(c);
  EXPECT_TRUE(game.waitForScene(fizzy::scenes::kLoading));
}

INSTANTIATE_TEST_SUITE_P(StoredProgress, RainbowNext,
                         ::testing::Values(ProgressCase{-1, 2}, ProgressCase{0, 2},
                                           ProgressCase{1, 2}, ProgressCase{2, 2},
                                           ProgressCase{5, 5}),
                         testing_support::progressCaseName);

// ---- rows 1 to 6: Counter chooses the pour, not the beaker touched -----------------------------

struct CounterCase {
  int movesDone;  // moves played before
  const char* item;
  const char* touched;       // a beaker whose turn it is not; the test switches its shape on
  const char* touchedLayer;  // that beaker's layer of this phase: it must not change
  V over;                    // where the item tips: the row of the Counter
  const char* grows;         // the layer that grows: in the beaker of the Counter
  V grownTo;
};

void PrintTo(const CounterCase& c, std::ostream* os) {
  *os << c.item << " onto " << c.touched << " after " << c.movesDone << " moves";
}

class RainbowCounter : public Rainbow, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(RainbowCounter, ThePourFollowsTheCounterWhicheverBeakerIsTouched) {
  const CounterCase c = GetParam();
  playUpTo(c.movesDone);
  for (const char* beaker : {"Beaker1", "Beaker2", "Beaker3"})
    object(beaker).getComponent<fz::Collider2D>()->setEnabled(std::string(beaker) == c.touched);
  game.frames(1);
  const V untouched = scale(c.touchedLayer);
  const double began = dropForStep(game, c.item, c.touched);
  ASSERT_GE(began, 0);
  expectLinkEnds(
      game,
      {{"a", 0.7, {{.object = c.item, .local = c.over}}},
       {"c",
        3.9,
        {{.object = c.grows, .scale = c.grownTo}, {.object = c.touchedLayer, .scale = untouched}}}},
      began);
}

INSTANTIATE_TEST_SUITE_P(
    WrongBeaker, RainbowCounter,
    ::testing::Values(
        CounterCase{0, "Jug", "Beaker1", "Water1", {-90, 78, 0}, "Water3", {1, 1, 1}},
        CounterCase{1, "Jug", "Beaker3", "Water3", {111, 85, 0}, "Water2", {1, 1, 1}},
        CounterCase{3, "Front", "Beaker2", "Soda2", {-5, 80, 0}, "Soda3", {0.75f, 0.75f, 0.75f}}),
    [](const auto& info) { return std::string(info.param.item) + "On" + info.param.touched; });

// ---- drops that no row takes ------------------------------------------------------------------

struct MissCase {
  int movesDone;
  const char* item;
  const char* target;
  bool fliesBack;  // the scene's Drag flies back over 0.5 s; one added by a chain jumps back
};

void PrintTo(const MissCase& c, std::ostream* os) {
  *os << c.item << " onto " << c.target << " after " << c.movesDone << " moves";
}

class RainbowMiss : public Rainbow, public ::testing::WithParamInterface<MissCase> {};

// The target's trigger shape is on, but the names do not match: the item is not taken, and
// goes back to where it was picked up when released.
TEST_P(RainbowMiss, NoRowTakesItAndItGoesBack) {
  const MissCase c = GetParam();
  playUpTo(c.movesDone);
  ASSERT_TRUE(shapeOn(c.target));
  const V home = object(c.item).transform().position();
  const int moved = traced(kAssetMove);
  ASSERT_TRUE(game.press(c.item)) << game.error();
  ASSERT_TRUE(game.moveTo(c.target)) << game.error();
  game.frames(2);
  EXPECT_TRUE(object(c.item).getComponent<fizzy::Drag>()->isColide) << "still in the hand";
  ASSERT_TRUE(game.release()) << game.error();
  if (c.fliesBack) game.advance(0.6);
  const V back = object(c.item).transform().position();
  EXPECT_NEAR(back.x, home.x, 0.01f);
  EXPECT_NEAR(back.y, home.y, 0.01f);
  EXPECT_TRUE(shapeOn(c.item));
  EXPECT_EQ(traced(kAssetMove), moved) << "no pour began";
}

INSTANTIATE_TEST_SUITE_P(
    Misses, RainbowMiss,
    ::testing::Values(MissCase{7, "ColorBeaker2", "Beaker3", true},  // red into the purple one
                      MissCase{8, "ColorBeaker3", "Beaker2", true},  // yellow into the red one
                      MissCase{12, "Beaker3", "Beaker2", false},     // a beaker into a beaker
                      MissCase{13, "Beaker2", "Beaker1", false}),
    [](const auto& info) { return std::string(info.param.item) + "On" + info.param.target; });

// The colour layer of the beaker whose turn it is carries a Drag and a shape, but a press on the
// liquid takes the beaker (its glass draws over the liquid); held over the final jug on its own,
// the layer matches no row either ("Purple layer" is no beaker).
TEST_F(Rainbow, TheColourLayerIsNeverPouredOnItsOwn) {
  playUpTo(kFirstFinalPour);
  fz::GameObject& layer = object("Purple layer");
  ASSERT_NE(layer.getComponent<fizzy::Drag>(), nullptr);
  ASSERT_TRUE(shapeOn("Purple layer"));
  // The press lands on the beaker's middle, which is also the middle of its liquid.
  ASSERT_TRUE(game.run("press Beaker3")) << game.error();
  EXPECT_TRUE(object("Beaker3").getComponent<fizzy::Drag>()->isColide) << "the beaker is held";
  EXPECT_FALSE(layer.getComponent<fizzy::Drag>()->isColide);
  ASSERT_TRUE(game.release()) << game.error();

  layer.getComponent<fizzy::Drag>()->isColide = true;  // as if the child held it
  layer.transform().setPosition(object("FinalJug").transform().position());
  game.frames(3);
  EXPECT_EQ(traced(kAssetMove), 9) << "the nine pours so far, no more";
  EXPECT_FLOAT_EQ(fill("Purple layer"), 1);
}

// ---- the idle animations: the one the child sees -----------------------------------------------

// A beaker in the final phase has its stirring (paused since it was stirred) and its pulse. The
// pick-up pauses the pulse and the release resumes it; the stirring never comes back.
TEST_F(Rainbow, HoldingABeakerPausesItsPulseAndNeverRestartsItsStirring) {
  playUpTo(kFirstFinalPour);
  const auto tweens = object("Beaker3").getComponents<fz::RunningTween>();
  ASSERT_EQ(tweens.size(), 2u) << "the stirring and the pulse";
  fz::RunningTween* stirring = tweens[0];
  fz::RunningTween* pulse = tweens[1];
  ASSERT_FALSE(stirring->enabled());
  ASSERT_TRUE(pulse->enabled());

  ASSERT_TRUE(game.press("Beaker3")) << game.error();
  EXPECT_FALSE(pulse->enabled()) << "paused while held";
  EXPECT_EQ(scale("Beaker3"), (V{1, 1, 1})) << "held at its own size";
  ASSERT_TRUE(game.run("move 0 0")) << game.error();
  ASSERT_TRUE(game.release()) << game.error();
  EXPECT_TRUE(pulse->enabled()) << "pulsing again";
  EXPECT_FALSE(stirring->enabled()) << "the stirring stays over";
  game.advance(0.5);
  EXPECT_FLOAT_EQ(angle("Beaker3"), 0) << "upright, not rocking";
  EXPECT_FLOAT_EQ(local("Beaker3").x, 116) << "back at once";

  ASSERT_GE(dropForStep(game, "Beaker3", "FinalJug"), 0);
  game.frames(1);
  EXPECT_TRUE(object("Beaker3").getComponents<fz::RunningTween>().empty())
      << "its pour ends both for good";
}

// Letting go of the jug after the pour took it: a release before the jug is over the beaker is
// undone when it tips (its bobbing pauses); a later release leaves it bobbing through the pour.
struct ReleaseCase {
  double releaseAfter;  // seconds after the pour took the jug
  bool bobbingDuringPour;
};

class RainbowJugRelease : public Rainbow, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(RainbowJugRelease, TheJugsBobbingFollowsTheLastWordOnIt) {
  const ReleaseCase c = GetParam();
  startUp();
  ASSERT_TRUE(game.press("Jug")) << game.error();
  ASSERT_TRUE(game.moveTo("Beaker3")) << game.error();
  fz::GameObject& jug = object("Jug");
  const auto idle = [&] { return jug.getComponents<fz::RunningTween>().back()->enabled(); };
  EXPECT_FALSE(jug.getComponent<fizzy::Drag>()->isColide) << "taken by row 1";
  game.advance(c.releaseAfter);
  ASSERT_TRUE(game.release()) << game.error();
  game.advance(2.5 - c.releaseAfter);  // into the pour
  EXPECT_EQ(idle(), c.bobbingDuringPour);
  game.advance(4.2);  // the end of row 1
  EXPECT_TRUE(idle()) << "it waits for the next pour bobbing";
  EXPECT_EQ(manager().Counter, 1);
}

INSTANTIATE_TEST_SUITE_P(Releases, RainbowJugRelease,
                         ::testing::Values(ReleaseCase{0.3, false}, ReleaseCase{2.0, true}),
                         [](const auto& info) {
                           return info.param.bobbingDuringPour ? std::string("AfterItTips")
                                                               : std::string("BeforeItTips");
                         });

// ---- no dead ends ---------------------------------------------------------------------------

// At moments all through every chain (and the ad break), the child presses everything in view
// and drags every item over a beaker and over the final jug. None of it may stop the play: the
// same moves as before still lead to the rainbow and out through `next`.
TEST_F(Rainbow, PressesAndDragsAtAnyMomentNeverStopTheExperiment) {
  const std::vector<std::string> everything = {
      "Jug",          "Front",    "ColorBeaker1", "ColorBeaker2", "ColorBeaker3",
      "Beaker1",      "Beaker2",  "Beaker3",      "Purple layer", "Red layer",
      "Yellow layer", "FinalJug", "Torch"};
  // The finger goes down on the object's middle, moves over `over` (if given) and comes up; no
  // waiting for anything, so the play's own moves keep their times.
  fz::InputState& finger = game.engine.input();
  const auto toScreen = [&](fz::GameObject& o) {
    return game.engine.service<fz::Camera>().worldToScreen(o.transform().position().xy());
  };
  const auto touch = [&](fz::GameObject& o, fz::GameObject* over) {
    const fz::Vec2 from = toScreen(o);
    finger.pointerScreen = from;
    finger.pointerDown = true;
    finger.pointerPressedThisFrame = true;
    game.frames(1);
    if (over) {
      const fz::Vec2 to = toScreen(*over);
      for (int step = 1; step <= 8; ++step) {
        finger.pointerScreen = from + (to - from) * (static_cast<float>(step) / 8);
        game.frames(1);
      }
    }
    finger.pointerDown = false;
    finger.pointerReleasedThisFrame = true;
    game.frames(1);
  };
  // Meddling stops short of the chain's end, so that the next move finds its item at rest.
  const auto meddle = [&](double until) {
    for (const std::string& name : everything) {
      fz::GameObject* o = game.find(name);
      if (!o || !o->activeInHierarchy() || game.engine.time().time > until) continue;
      touch(*o, nullptr);
      if (!o->getComponent<fizzy::Drag>()) continue;
      for (const char* over : {"Beaker2", "FinalJug"})
        if (fz::GameObject* target = game.find(over);
            target && target->activeInHierarchy() && game.engine.time().time < until)
          touch(*o, target);
    }
  };
  startUp();
  for (int i = 0; i < static_cast<int>(kPlay.size()); ++i) {
    SCOPED_TRACE("move " + std::to_string(i) + ": " + kPlay[i].item);
    const double began = begin(i);
    ASSERT_GE(began, 0);
    const double chain = kPlay[i].chainSeconds;
    for (const double moment : {0.3, 1.0, 2.0, 3.2, 4.5, 5.6}) {
      if (moment >= chain - 0.7) break;
      if (began + moment < game.engine.time().time) continue;  // still meddling
      game.advance(began + moment - game.engine.time().time);
      meddle(began + chain - 0.7);
    }
    game.advance(began + chain + kSettle - game.engine.time().time);
  }
  ASSERT_TRUE(active("next"));
  EXPECT_FLOAT_EQ(fill("Final yellow"), 1);
  ASSERT_TRUE(game.click("next")) << game.error();
  EXPECT_TRUE(game.waitForScene(fizzy::scenes::kSelection));
}

}  // namespace
