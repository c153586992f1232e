#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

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

using testing_support::ExperimentTest;
using testing_support::kClicked;
using testing_support::kSettle;
using testing_support::Step;

// The five drags of the volcano.
constexpr Step kSteps[] = {
    {"Baking soda", "Bottle", 5.6},  // tilt, pour, heap, leave, glue gun in
    {"Glue gun", "Bottle", 4.4},     // glue, leave, tray left, paper in
    {"Paper", "Bottle", 1.7},        // on, clay in
    {"Clay", "Bottle", 2.4},         // on, tray back, vinegar in
    {"Vinegar", "Clay", 10.6},       // pour, smoke, lava, the end
};
constexpr double kStartUpSeconds = 1.8;  // the tray in (1 s), then the baking soda (0.8 s)

class Volcano : public ExperimentTest {
 protected:
  Volcano() : ExperimentTest(shipped::kVolcano) {}

  void startUp() { game.advance(kStartUpSeconds + kSettle); }
  using ExperimentTest::play;
  void play(int index) { play(kSteps[index]); }  // step `index` (0-based) and its whole chain
  void playUpTo(int count) {
    startUp();
    for (int i = 0; i < count; ++i) play(i);
  }
};

// ---- where every link leaves its objects ---------------------------------------------------

using testing_support::dropForStep;
using testing_support::expectLinkEnds;
using testing_support::LinkEnd;
using V = fz::Vec3;

// Each step's links, with the times (after the step took its item) at which they end and the
// places, angles, scales and fills they leave, as the chains give them; the rows "during" a
// delay check that it is waited out.
struct StepTable {
  const char* item;
  const char* target;
  std::vector<LinkEnd> links;
};

const std::vector<LinkEnd> kStartUpLinks = {
    {"0.a", 1.0, {{.object = "Tray", .localX = 0}}},
    {"0.b",
     1.8,
     {{.object = "Baking soda", .localX = -580}, {.object = "Indicator", .shown = true}}},
};

const std::vector<StepTable> kStepLinks = {
    {"Baking soda",
     "Bottle",
     {{"1.a", 0.7, {{.object = "Baking soda", .local = V{-105, 154, 0}}}},
      {"1.b", 1.4, {{.object = "Baking soda", .angle = -65}}},
      {"1.c delay", 2.3, {{.object = "Soda layer", .scale = V{0, 0, 1}}}},
      {"1.c", 3.4, {{.object = "Soda layer", .scale = V{0.6f, 0.6f, 0.6f}}}},
      {"1.d", 4.1, {{.object = "Baking soda", .angle = 0}}},
      {"1.e", 4.6, {{.object = "Baking soda", .worldX = -30}}},
      {"1.f, 1.g",
       5.6,
       {{.object = "Baking soda", .shown = false},
        {.object = "Glue gun", .localX = 550, .shapeOn = true},
        {.object = "Indicator", .shown = true}}}}},
    {"Glue gun",
     "Bottle",
     {{"2.a", 0.7, {{.object = "Glue gun", .local = V{79, -345, 0}}}},
      {"2.b",
       1.7,
       {{.object = "Glue gun", .local = V{194, -341, 0}}, {.object = "Glue", .fill = 1}}},
      {"2.c", 2.4, {{.object = "Glue gun", .worldX = 25}}},
      {"2.d", 3.4, {{.object = "Glue gun", .shown = false}, {.object = "Tray", .localX = -200}}},
      {"2.e, 2.f",
       4.4,
       {{.object = "Paper", .localX = 490, .shapeOn = true},
        {.object = "Indicator2", .shown = true}}}}},
    {"Paper",
     "Bottle",
     {{"3.a", 0.7, {{.object = "Paper", .local = V{-194, -144, 0}, .shapeOn = true}}},
      {"3.b, 3.c",
       1.7,
       {{.object = "Clay", .localX = 490, .shapeOn = true},
        {.object = "Indicator2", .shown = true}}}}},
    {"Clay",
     "Bottle",
     {{"4.a", 0.7, {{.object = "Clay", .world = V{-1.94f, -1.48f, 0}}}},  // joins the tray in 4.b
      {"4.b",
       1.4,
       {{.object = "Tray", .localX = 0}, {.object = "Clay", .worldX = 0.06f, .shapeOn = true}}},
      {"4.c, 4.d",
       2.4,
       {{.object = "Vinegar", .localX = 540, .shapeOn = true},
        {.object = "Indicator", .shown = true}}}}},
    {"Vinegar",
     "Clay",
     {{"5.a", 0.7, {{.object = "Vinegar", .local = V{139, 114, 0}}}},
      {"5.b", 1.4, {{.object = "Vinegar", .angle = 75}}},
      {"5.c delay", 3.3, {{.object = "Vinegar", .angle = 75}}},
      {"5.c", 4.1, {{.object = "Vinegar", .angle = 0}}},
      {"5.d", 4.6, {{.object = "Vinegar", .worldX = 30}}},
      {"5.e delay", 5.5, {{.object = "Vinegar", .shown = false}, {.object = "Lava", .fill = 0}}},
      {"5.e, 5.f", 10.6, {{.object = "Lava", .fill = 1}, {.object = "next", .shown = true}}}}},
};

TEST_F(Volcano, EveryLinkLeavesItsObjectsWhereTheChainSays) {
  expectLinkEnds(game, kStartUpLinks, 0);
  for (const StepTable& step : kStepLinks) {
    SCOPED_TRACE(step.item);
    game.advance(kSettle);
    const double took = dropForStep(game, step.item, step.target);
    ASSERT_GE(took, 0);
    expectLinkEnds(game, step.links, took);
  }
}

// ---- the whole experiment, as a child plays it --------------------------------------------

using testing_support::ProgressCase;

class VolcanoFullPlay : public Volcano, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(VolcanoFullPlay, FiveDragsEruptTheVolcanoAndNextGoesBackToTheCarousel) {
  const ProgressCase end = GetParam();
  if (end.stored >= 0) game.engine.prefs().setInt("UnlockScene", end.stored);

  startUp();
  EXPECT_FLOAT_EQ(local("Tray").x, 0);
  EXPECT_FLOAT_EQ(local("Baking soda").x, -580);
  EXPECT_TRUE(active("Indicator"));
  EXPECT_FALSE(active("Indicator2"));
  EXPECT_FALSE(active("next"));

  play(0);  // baking soda into the bottle
  EXPECT_FLOAT_EQ(object("Soda layer").transform().localScale().x, 0.6f);
  EXPECT_FALSE(active("Baking soda"));
  EXPECT_FALSE(object("Soda stream").getComponent<fz::ParticleSystem>()->isEmitting());
  EXPECT_FLOAT_EQ(local("Glue gun").x, 550);
  EXPECT_TRUE(shapeOn("Glue gun"));
  EXPECT_TRUE(active("Indicator"));

  play(1);  // the glue gun along the foot of the bottle
  EXPECT_FLOAT_EQ(object("Glue").getComponent<fz::Image>()->fillAmount, 1);
  EXPECT_FALSE(active("Glue gun"));
  EXPECT_FLOAT_EQ(local("Tray").x, -200);
  EXPECT_FLOAT_EQ(local("Paper").x, 490);
  EXPECT_TRUE(shapeOn("Paper"));
  EXPECT_FALSE(active("Indicator"));
  EXPECT_TRUE(active("Indicator2"));

  play(2);  // the paper onto the bottle
  EXPECT_EQ(object("Paper").getComponent<fizzy::Drag>(), nullptr);
  EXPECT_TRUE(shapeOn("Paper"));  // on again, lying on the bottle
  EXPECT_FLOAT_EQ(local("Clay").x, 490);
  EXPECT_TRUE(shapeOn("Clay"));
  EXPECT_TRUE(active("Indicator2"));

  play(3);  // the clay onto the bottle; paper and clay ride back with the tray
  fz::Transform& tray = object("Tray").transform();
  EXPECT_EQ(object("Paper").transform().parent(), &tray);
  EXPECT_EQ(object("Clay").transform().parent(), &tray);
  EXPECT_FLOAT_EQ(local("Tray").x, 0);
  EXPECT_NEAR(object("Clay").transform().position().x, 0.06f, 1e-4f);  // -1.94 + 2 world
  EXPECT_EQ(object("Clay").getComponent<fizzy::Drag>(), nullptr);
  EXPECT_TRUE(shapeOn("Clay"));  // now the vinegar's target
  EXPECT_FLOAT_EQ(local("Vinegar").x, 540);
  EXPECT_TRUE(shapeOn("Vinegar"));
  EXPECT_TRUE(active("Indicator"));
  EXPECT_FALSE(active("Indicator2"));

  play(4);  // the vinegar into the clay: smoke, lava, fireworks
  EXPECT_FALSE(active("Vinegar"));
  EXPECT_FLOAT_EQ(object("Lava").getComponent<fz::Image>()->fillAmount, 1);
  EXPECT_TRUE(object("Smoke").getComponent<fz::ParticleSystem>()->isPlaying());
  EXPECT_TRUE(object("Fireworks").getComponent<fz::ParticleSystem>()->isPlaying());
  EXPECT_TRUE(active("next"));
  EXPECT_FALSE(active("Indicator"));

  // Every sound of the play, in order (the music aside).
  const std::vector<std::string> sounds = soundsBesidesTheMusic();
  const std::vector<std::string> expected = {
      "sound play \"in\"",      "sound play \"in\"",          // start-up
      "sound play \"Clicked\"", "sound play \"asset move\"",  // row 1
      "sound play \"powder\"",  "sound stop \"powder\"",      //
      "sound play \"out\"",     "sound play \"in\"",          //
      "sound play \"Clicked\"", "sound play \"glue\"",        // row 2
      "sound play \"in\"",                                    //
      "sound play \"Clicked\"", "sound play \"in\"",          // row 3
      "sound play \"Clicked\"", "sound play \"in\"",          // row 4
      "sound play \"Clicked\"", "sound play \"asset move\"",  // row 5
      "sound play \"fill\"",    "sound stop \"fill\"",        //
      "sound play \"powder\"",  "sound stop \"powder\"",      //
      "sound play \"play\""};
  EXPECT_EQ(sounds, expected);

  game.clearTrace();
  ASSERT_TRUE(game.click("next")) << game.error();
  EXPECT_EQ(game.engine.prefs().getInt("UnlockScene"), end.expected);
  expectStoredBeforeTheClick(end);
  expectLoadingInto(fizzy::scenes::kSelection);
}

INSTANTIATE_TEST_SUITE_P(StoredProgress, VolcanoFullPlay,
                         ::testing::Values(ProgressCase{-1, 5}, ProgressCase{4, 5},
                                           ProgressCase{5, 5}, ProgressCase{7, 7}),
                         testing_support::progressCaseName);

// ---- items that are not theirs to take yet -------------------------------------------------

struct SlideCase {
  int stepsDone;     // steps played before this item's
  double intoChain;  // seconds after the last drag: this item is half-way through its slide
  const char* item;
  const char* target;
  float slidesTo;  // local x at the end of its slide
  const char* indicator;
};

void PrintTo(const SlideCase& c, std::ostream* os) {
  *os << c.item << " onto " << c.target;
}

class VolcanoSlideIn : public Volcano, public ::testing::WithParamInterface<SlideCase> {};

// Its trigger shape is still off while it slides in: a press finds nothing to pick up, the
// slide goes on to its end and arms the item, and only then does the drag start its step.
TEST_P(VolcanoSlideIn, AnItemCannotBeTakenBeforeItsSlideEnds) {
  const SlideCase c = GetParam();
  startUp();
  for (int i = 0; i + 1 < c.stepsDone; ++i) play(i);
  ASSERT_TRUE(game.drag(kSteps[c.stepsDone - 1].item, kSteps[c.stepsDone - 1].target))
      << game.error();
  game.advance(c.intoChain);
  ASSERT_FALSE(shapeOn(c.item));
  ASSERT_FALSE(active(c.indicator));
  const int before = clicks();

  ASSERT_TRUE(game.dragAt(c.item, c.target)) << game.error();
  EXPECT_EQ(clicks(), before) << "no step started";
  EXPECT_FALSE(object(c.item).getComponent<fizzy::Drag>()->isColide);

  game.advance(1.0);
  EXPECT_FLOAT_EQ(local(c.item).x, c.slidesTo) << "the slide was not stopped";
  EXPECT_TRUE(shapeOn(c.item));
  EXPECT_TRUE(active(c.indicator));
  ASSERT_TRUE(game.drag(c.item, c.target)) << game.error();
  EXPECT_EQ(clicks(), before + 1) << "now the step starts";
}

INSTANTIATE_TEST_SUITE_P(EachArrival, VolcanoSlideIn,
                         ::testing::Values(SlideCase{1, 5.0, "Glue gun", "Bottle", 550,
                                                     "Indicator"},
                                           SlideCase{2, 3.8, "Paper", "Bottle", 490, "Indicator2"},
                                           SlideCase{3, 1.1, "Clay", "Bottle", 490, "Indicator2"},
                                           SlideCase{4, 1.8, "Vinegar", "Clay", 540, "Indicator"}),
                         [](const auto& info) {
                           std::string name = info.param.item;
                           name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                           return name;
                         });

// ---- the vinegar, the clay and the bottle --------------------------------------------------

// The clay covers the bottle, so a vinegar on its way to the bottle always touches the clay
// first. Lifting the clay off for a moment lets the vinegar reach the bottle alone.
TEST_F(Volcano, VinegarOnTheBottleMatchesNothingAndOnTheClayStartsTheLastStep) {
  playUpTo(4);
  fz::Transform& clay = object("Clay").transform();
  const fz::Vec3 onTheBottle = clay.position();
  clay.setPosition({30, 0, 0});
  game.frames(2);
  const int before = clicks();

  ASSERT_TRUE(game.drag("Vinegar", "Bottle")) << game.error();
  EXPECT_EQ(clicks(), before);
  game.advance(0.7);  // it flies back to where it was picked up
  EXPECT_NEAR(local("Vinegar").x, 540, 0.01f);
  EXPECT_TRUE(shapeOn("Vinegar"));

  clay.setPosition(onTheBottle);  // back on the bottle: the paper and bottle touch it again
  game.frames(2);
  EXPECT_EQ(clicks(), before) << "the clay and the paper no longer take part";
  ASSERT_TRUE(game.drag("Vinegar", "Clay")) << game.error();
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_TRUE(game.traced("sound play \"asset move\""));
  game.advance(kSteps[4].chainSeconds);
  EXPECT_TRUE(active("next"));
}

// When the dragged clay enters the bottle, the clay's own handler hears "Bottle" touching
// "Clay" too; only the bottle's handler takes the step, once.
TEST_F(Volcano, TheDraggedClaysOwnHandlerMatchesNothing) {
  playUpTo(3);
  game.clearTrace();
  ASSERT_TRUE(game.drag("Clay", "Bottle")) << game.error();
  game.advance(kSteps[3].chainSeconds + kSettle);
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(game.eventsStartingWith("sound play \"in\"").size(), 1u) << "one chain ran";
  EXPECT_FLOAT_EQ(local("Vinegar").x, 540);
}

// ---- the baking soda grabbed while it slides in ---------------------------------------------

// A tap on it mid-slide ends the slide: it goes to its place at once, its hand shows, and row 1
// works as ever.
TEST_F(Volcano, TappingTheBakingSodaMidSlideBringsItToItsPlaceWithItsHand) {
  game.advance(1.4);  // the tray is in; the baking soda is half-way
  ASSERT_LT(local("Baking soda").x, -580 - 50);
  ASSERT_TRUE(game.press("Baking soda")) << game.error();
  EXPECT_TRUE(active("Indicator")) << "the slide's last link ran with the tap";
  ASSERT_TRUE(game.release()) << game.error();
  game.advance(1.0);
  EXPECT_NEAR(local("Baking soda").x, -580, 0.01f) << "it went on to its place";
  EXPECT_TRUE(active("Indicator"));

  ASSERT_TRUE(game.drag("Baking soda", "Bottle")) << game.error();
  EXPECT_TRUE(game.traced(kClicked));
  EXPECT_FALSE(active("Indicator"));
  game.advance(kSteps[0].chainSeconds + kSettle);
  EXPECT_TRUE(active("Indicator"));
  EXPECT_TRUE(shapeOn("Glue gun"));
}

}  // namespace
