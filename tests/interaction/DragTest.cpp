/*
 * Plays whole drags on the items of a step scene and checks what the item shows at each stage:
 * pick-up, follow, release, return and the wobble after it. The tests press, move and release at
 * scene positions, advance game time where something needs it, then read transforms, layers,
 * shapes, components and the trace of sounds. State carries over from one call to the next, so the
 * order of press, move, release and time matters. The spoon has to be brought in by the start-up
 * chain before a test can use it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "flow/SettingController.h"
#include "interaction/Drag.h"
#include "interaction/StepModelScene.h"
#include "platform/core/GameObject.h"
#include "platform/nodes/Animator.h"
#include "platform/nodes/AudioSource.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/nodes/SpriteRenderer.h"
#include "platform/tween/RunningTween.h"
#include "platform/tween/Tween.h"

namespace steptest {
namespace {

using fz::Vec2;
using fz::Vec3;

// The tolerance allows for float rounding in positions worked out from finger and grip. Where a
// value must be put back exactly, the tests compare with EXPECT_EQ instead.
void expectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

constexpr const char* kFlyBack = "sound play \"fly back\"";

class DragTest : public StepSceneTest {
 protected:
  float angle(const std::string& name) const {
    return object(name).transform().localEulerAngles().z;
  }
  // Lets the start-up chain bring the spoon in.
  void spoonArrives() { game->advance(1.2); }
  // Pauses through the scene's own SettingController, so a test meets the pause that the settings
  // panel causes.
  void openPausePanel(bool open) {
    auto& settings = *game->component<fizzy::SettingController>("Settings");
    open ? settings.SettingBtnClicked() : settings.ClosePanels();
  }
};

struct ReturnCase {
  const char* item;
  bool flies;  // isTranslate
};

// GoogleTest finds this by its name and argument type, and prints the case in words when a test
// fails.
void PrintTo(const ReturnCase& c, std::ostream* out) {
  *out << c.item << (c.flies ? " (flies back)" : " (jumps back)");
}

class DragReturnTest : public DragTest, public ::testing::WithParamInterface<ReturnCase> {};

// A drop nothing took is answered without words: the item sets off home with the soft "fly back"
// sound and, once home, wobbles a little about its own angle and comes to rest on it.
TEST_P(DragReturnTest, UntakenItemGoesBackToWhereItWasPickedUpWithASoundAndAWobble) {
  const std::string item = GetParam().item;
  const Vec3 pickUp = position(item);
  const float rest = angle(item);
  ASSERT_NO_FATAL_FAILURE(pressAt(pickUp.xy()));
  ASSERT_NO_FATAL_FAILURE(moveTo({0, -4}));  // nothing takes it there
  // The expected list is as long as the item's own, so this asks for "Drag" on each entry however
  // many sprites the item has.
  EXPECT_EQ(layers(item), std::vector<std::string>(layers(item).size(), "Drag"));
  // Empties the trace, so the sounds found after the release come from the release alone, and the
  // count at the end covers the whole return.
  game->clearTrace();
  ASSERT_NO_FATAL_FAILURE(release());
  EXPECT_EQ(game->eventsStartingWith("sound play"), std::vector<std::string>{kFlyBack});
  // An item that jumps is already home when release() returns, so it skips this block and meets
  // the same landing checks below without any time passing.
  if (GetParam().flies) {
    // In flight for 0.5 s: not pressable, no contacts, still drawn above the scene.
    EXPECT_FALSE(shapeOn(item));
    EXPECT_EQ(layers(item), std::vector<std::string>(layers(item).size(), "Drag"));
    game->advance(0.3);
    EXPECT_FALSE(shapeOn(item));
    EXPECT_GT(position(item).y, -4.0f);
    EXPECT_LT(position(item).y, pickUp.y - 0.01f);
    // The wobble waits for the landing; during the flight only the position is on its way back.
    EXPECT_FALSE(drag(item).wobbling());
    // Stops at the first frame with the shape back on, so the wobble is caught at its beginning.
    // The limit of 30 frames ends the loop even if the item never lands.
    for (int frame = 0; frame < 30 && !shapeOn(item); ++frame) game->frames(1);  // lands
  }
  expectNear(position(item), pickUp);
  EXPECT_TRUE(shapeOn(item));
  EXPECT_EQ(layers(item), std::vector<std::string>(layers(item).size(), "Default"));
  EXPECT_FALSE(drag(item).isColide);

  EXPECT_TRUE(drag(item).wobbling());
  float widest = 0;
  // Follows the wobble to its end and keeps the largest swing to either side. It has to be
  // visible, over 6 degrees, yet stay under 15.
  for (int frame = 0; frame < 40; ++frame) {
    game->frames(1);
    widest = std::max(widest, std::abs(angle(item) - rest));
  }
  EXPECT_GT(widest, 6.0f);
  EXPECT_LT(widest, 15.0f);
  EXPECT_FALSE(drag(item).wobbling());
  // Compared exactly: the wobble must end on the very angle it began from, or repeated drops would
  // slowly tilt the item.
  EXPECT_EQ(angle(item), rest);
  expectNear(position(item), pickUp);
  EXPECT_EQ(game->timesTraced(kFlyBack), 1);
}

INSTANTIATE_TEST_SUITE_P(FliesOrJumps, DragReturnTest,
                         ::testing::Values(ReturnCase{"Pebble", true}, ReturnCase{"Stone", false}),
                         [](const auto& info) { return std::string(info.param.item); });

TEST_F(DragTest, HeldItemFollowsTheFingerWithItsGripAtDepthZeroAndGetsItsDepthBack) {
  const Vec3 start = position("Pebble");  // z 2
  // The press is 0.3 right of and 0.2 below the item's origin, and that offset is kept. With the
  // finger at (1, 1) the item is at (1 - 0.3, 1 + 0.2) = (0.7, 1.2).
  ASSERT_NO_FATAL_FAILURE(pressAt({start.x + 0.3f, start.y - 0.2f}));
  ASSERT_NO_FATAL_FAILURE(moveTo({1, 1}));
  expectNear(position("Pebble"), {0.7f, 1.2f, 0});
  ASSERT_NO_FATAL_FAILURE(release());
  // Long enough for the flight of 0.5 s to finish; the depth of 2 is expected back together with x
  // and y.
  game->advance(0.6);
  expectNear(position("Pebble"), start);
}

// Two scales are in play: the one the scene started with (0.8), shown while held, and the one
// found at the pick-up (1.5), which the return restores.
TEST_F(DragTest, PickUpShowsTheStartScaleUntintedAndTheReturnScalesBackToThePickUpScale) {
  fz::GameObject& pebble = object("Pebble");
  pebble.transform().setLocalScale({1.5f, 1.5f, 1.5f});  // as a step might have left it
  ASSERT_NO_FATAL_FAILURE(pressAt(position("Pebble").xy()));
  EXPECT_FLOAT_EQ(pebble.transform().localScale().x, 0.8f);  // the scale the scene started with
  EXPECT_EQ(pebble.getComponent<fz::SpriteRenderer>()->color, fz::Color::white());
  ASSERT_NO_FATAL_FAILURE(moveTo({0, -3}));
  ASSERT_NO_FATAL_FAILURE(release());
  game->advance(0.6);
  // The editor's assemblingScale of 5 was overwritten by the pick-up.
  EXPECT_FLOAT_EQ(pebble.transform().localScale().x, 1.5f);
}

TEST_F(DragTest, PickUpUntintsEverySpriteOfTheItemAndPutsThemOnTheDragLayer) {
  spoonArrives();
  ASSERT_NO_FATAL_FAILURE(pressAt(position("Spoon").xy()));
  for (const fz::SpriteRenderer* s :
       object("Spoon").getComponentsInChildren<fz::SpriteRenderer>()) {
    EXPECT_EQ(s->color, fz::Color::white()) << s->gameObject().name;
    EXPECT_EQ(s->sortingLayerName, "Drag") << s->gameObject().name;
  }
}

TEST_F(DragTest, ItemTakenWhileHeldStopsFollowingAndIsNotReturned) {
  spoonArrives();
  const Vec3 pickUp = position("Spoon");
  ASSERT_NO_FATAL_FAILURE(pressAt(pickUp.xy()));
  ASSERT_NO_FATAL_FAILURE(moveTo(position("Jar").xy()));  // the spoon's row takes it
  // A cleared isColide while the finger is still down is the sign that the step has taken the
  // item.
  ASSERT_FALSE(drag("Spoon").isColide);
  const Vec3 taken = position("Spoon");
  ASSERT_NO_FATAL_FAILURE(moveTo({-7, 2}));
  // The spoon may still be moving in its step's chain, so a small shift is allowed. Following the
  // finger to x = -7 would be a far larger one.
  EXPECT_LT(std::abs(position("Spoon").x - taken.x), 1.0f) << "followed the finger";
  ASSERT_NO_FATAL_FAILURE(release());
  game->advance(1.0);
  // The spoon rests at its place by the jar, not at the pick-up place, and the release has not put
  // its sprites back on their old layer.
  expectNear(position("Spoon"), {kSpoonAtJar[0], kSpoonAtJar[1], 0});
  EXPECT_EQ(layers("Spoon"), std::vector<std::string>(2, "Drag"));
}

TEST_F(DragTest, WhilePausedAPressIsIgnored) {
  const Vec3 start = position("Stone");
  openPausePanel(true);
  ASSERT_NO_FATAL_FAILURE(pressAt(start.xy()));
  ASSERT_NO_FATAL_FAILURE(moveTo({0, -3}));
  EXPECT_FALSE(drag("Stone").isColide);
  expectNear(position("Stone"), start);
  EXPECT_EQ(layers("Stone"), std::vector<std::string>{"Default"});
  // Released before the panel closes, so no press is left over when the game goes on; the position
  // is then checked once more.
  ASSERT_NO_FATAL_FAILURE(release());
  openPausePanel(false);
  expectNear(position("Stone"), start);
}

// The only way to press an item that is still held: its release came while the panel was open.
TEST_F(DragTest, AReleaseWhilePausedKeepsTheItemHeldAndTheNextDragUsesTheOldGrip) {
  fz::GameObject& beaker = object("Beaker");
  const Vec3 start = position("Beaker");
  ASSERT_NO_FATAL_FAILURE(pressAt({start.x - 0.3f, start.y + 0.2f}));  // grip: item is (+0.3, -0.2)
  EXPECT_EQ(beaker.transform().siblingIndex(), 2);
  ASSERT_NO_FATAL_FAILURE(moveTo({2, 0}));
  openPausePanel(true);
  ASSERT_NO_FATAL_FAILURE(release());
  EXPECT_TRUE(drag("Beaker").isColide);
  EXPECT_TRUE(shapeOn("Beaker"));
  // Finger (2, 0) plus the grip (0.3, -0.2). The release had no effect, so the item stays where it
  // was last dragged.
  expectNear(position("Beaker"), {2.3f, -0.2f, 0});
  openPausePanel(false);

  // Sent to the back by hand, so that the second press has to bring it to the front again for the
  // next check to hold.
  beaker.transform().setAsFirstSibling();
  ASSERT_NO_FATAL_FAILURE(pressAt({2.1f, -0.1f}));  // another point of the item
  EXPECT_EQ(beaker.transform().siblingIndex(), 2);
  ASSERT_NO_FATAL_FAILURE(moveTo({-2, 1}));
  // Finger (-2, 1) plus the first grip (0.3, -0.2). A grip taken from the second press would be
  // (0.2, -0.1) and give (-1.8, 0.9).
  expectNear(position("Beaker"), {-1.7f, 0.8f, 0});  // the first grip
  // The second press must not record the spot where the item hung during the pause as its home, or
  // the release would send it there.
  EXPECT_EQ(drag("Beaker").originalPosition, start);
  ASSERT_NO_FATAL_FAILURE(release());
  expectNear(position("Beaker"), start);
}

struct SiblingCase {
  const char* item;
  int afterRelease;  // sibling index under the shelf (three children)
};

void PrintTo(const SiblingCase& c, std::ostream* out) {
  *out << c.item << " ends at sibling " << c.afterRelease;
}

class DragSiblingTest : public DragTest, public ::testing::WithParamInterface<SiblingCase> {};

TEST_P(DragSiblingTest, PickUpBringsTheItemToTheFrontAndColorBeakersGoBehindOnRelease) {
  fz::GameObject& item = object(GetParam().item);
  // Starting at index 0 makes the move to 2, the last of three children, visible. On release
  // ColorBeaker1 returns to 0 while Beaker stays at 2.
  item.transform().setAsFirstSibling();
  ASSERT_NO_FATAL_FAILURE(pressAt(position(GetParam().item).xy()));
  EXPECT_EQ(item.transform().siblingIndex(), 2);
  ASSERT_NO_FATAL_FAILURE(release());
  EXPECT_EQ(item.transform().siblingIndex(), GetParam().afterRelease);
}

INSTANTIATE_TEST_SUITE_P(Shelf, DragSiblingTest,
                         ::testing::Values(SiblingCase{"ColorBeaker1", 0},
                                           SiblingCase{"Beaker", 2}),
                         [](const auto& info) { return std::string(info.param.item); });

TEST_F(DragTest, IndicatorHidesWhileHeldAndTurnsTransparentAfterTheRelease) {
  spoonArrives();
  fz::GameObject& hint = object("SpoonHint");
  const auto* hintSprite = hint.getComponent<fz::SpriteRenderer>();
  EXPECT_TRUE(hint.activeSelf());
  ASSERT_NO_FATAL_FAILURE(pressAt(position("Spoon").xy()));
  EXPECT_FALSE(hint.activeSelf());
  EXPECT_EQ(hintSprite->color, fz::Color::white());
  ASSERT_NO_FATAL_FAILURE(release());
  EXPECT_TRUE(hint.activeSelf());
  // The hint object is active again but its colour is fully transparent, so the active flag alone
  // does not tell whether a hint can be seen.
  EXPECT_EQ(hintSprite->color, fz::Color::clear());
}

// The idle tween is disabled and enabled again, not removed: the same component pointer is read
// throughout, and it is back on right after the release, before any time passes.
TEST_F(DragTest, IdleAnimationPausesWhileAScaleHelperItemIsHeld) {
  spoonArrives();
  fz::RunningTween* idle = object("Spoon").getComponent<fz::RunningTween>();
  ASSERT_NE(idle, nullptr);
  ASSERT_NO_FATAL_FAILURE(pressAt(position("Spoon").xy()));
  EXPECT_FALSE(idle->enabled());
  ASSERT_NO_FATAL_FAILURE(moveTo({-6, 0}));
  ASSERT_NO_FATAL_FAILURE(release());
  EXPECT_TRUE(idle->enabled());
}

TEST_F(DragTest, EventsComeWithEveryRealPickUpFollowStepAndRelease) {
  fizzy::Drag& stone = drag("Stone");
  int down = 0, move = 0, up = 0;
  stone.ActionDownEvent.subscribe([&] { ++down; });
  stone.ActionMoveEvent.subscribe([&] { ++move; });
  // Only this subscription keeps its id, because it is the one removed later. After that a further
  // drag raises down to 2 and leaves up at 1.
  const auto upId = stone.ActionUpEvent.subscribe([&] { ++up; });
  openPausePanel(true);
  ASSERT_NO_FATAL_FAILURE(pressAt(position("Stone").xy()));
  ASSERT_NO_FATAL_FAILURE(release());
  openPausePanel(false);
  EXPECT_EQ(down + move + up, 0);

  ASSERT_NO_FATAL_FAILURE(pressAt(position("Stone").xy()));
  // Three moves while held give three move events, one for each step that the item follows.
  for (float x : {-2.0f, -1.0f, 0.0f}) ASSERT_NO_FATAL_FAILURE(moveTo({x, 0}));
  ASSERT_NO_FATAL_FAILURE(release());
  EXPECT_EQ(down, 1);
  EXPECT_EQ(move, 3);
  EXPECT_EQ(up, 1);

  stone.ActionUpEvent.unsubscribe(upId);
  ASSERT_NO_FATAL_FAILURE(pressAt(position("Stone").xy()));
  ASSERT_NO_FATAL_FAILURE(release());
  EXPECT_EQ(down, 2);
  EXPECT_EQ(up, 1);
}

TEST_F(DragTest, TapEffectAndSoundLastWhileHeldAndTheSoundFadesOut) {
  fz::ParticleSystem* sparkle = object("Pebble sparkle").getComponent<fz::ParticleSystem>();
  fz::AudioSource* sound = object("Pebble").getComponent<fz::AudioSource>();
  ASSERT_NO_FATAL_FAILURE(pressAt(position("Pebble").xy()));
  EXPECT_TRUE(sparkle->isPlaying());
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_FLOAT_EQ(sound->volume, 1.0f);  // up from the scene's 0.3 at once
  ASSERT_NO_FATAL_FAILURE(moveTo({0, -3}));
  ASSERT_NO_FATAL_FAILURE(release());
  // Checks emission rather than playing, since particles already in the air may outlive the
  // release.
  EXPECT_FALSE(sparkle->isEmitting());
  // Partway through the fade the sound still plays at a volume between 0 and 1. By 0.55 s after
  // the release it has stopped at 0.
  game->advance(0.25);
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_GT(sound->volume, 0.0f);
  EXPECT_LT(sound->volume, 1.0f);
  game->advance(0.3);
  EXPECT_FALSE(sound->isPlaying());
  EXPECT_FLOAT_EQ(sound->volume, 0.0f);
}

TEST_F(DragTest, AnimatorRunsFromPickUpToTheEndOfTheReturn) {
  fz::GameObject& pebble = object("Pebble");
  fz::Animator* animator = pebble.getComponent<fz::Animator>();
  ASSERT_FALSE(animator->enabled());
  ASSERT_NO_FATAL_FAILURE(pressAt(position("Pebble").xy()));
  EXPECT_TRUE(animator->enabled());
  game->advance(0.25);  // the wiggle's first key: 12 degrees
  EXPECT_NEAR(pebble.transform().localEulerAngles().z, 12.0f, 1.5f);
  ASSERT_NO_FATAL_FAILURE(release());
  EXPECT_TRUE(animator->enabled());  // still flying back
  game->advance(0.6);
  EXPECT_FALSE(animator->enabled());
  // Switching the animator off also takes its turn away, so the item is not left tilted at
  // whatever angle the loop had reached.
  EXPECT_FLOAT_EQ(pebble.transform().localEulerAngles().z, 0.0f);
}

// With isTranslate false by default, the return is a jump: position and shape are checked straight
// after the release, with no time advanced.
TEST_F(DragTest, ADragAddedAtRunTimeStartsEmptyAndJumpsBack) {
  fz::GameObject& crate = object("Crate");
  fizzy::Drag& added = crate.addComponent<fizzy::Drag>();
  EXPECT_FALSE(added.isColide || added.isTranslate || added.isAssembling || added.isAnimate ||
               added.showIndicator);
  EXPECT_EQ(added.assemblingScale, 0.0f);
  EXPECT_EQ(added.Matcher + added.MatchCounter, 0);
  EXPECT_FALSE(added.ind || added.particlesOnTap || added.audioOnInteraction ||
               added.itemToAnimateOnTap);
  EXPECT_TRUE(added.itemsToInteractWith.empty());

  // Pressed in the very next frame, before the new component has started.
  const Vec3 start = position("Crate");
  ASSERT_NO_FATAL_FAILURE(pressAt(start.xy()));
  // The crate keeps its own scale of 1, although assemblingScale is still 0 and the component has
  // not started when the press comes.
  EXPECT_FLOAT_EQ(crate.transform().localScale().x, 1.0f);
  ASSERT_NO_FATAL_FAILURE(moveTo({0, -2}));
  ASSERT_NO_FATAL_FAILURE(release());
  expectNear(position("Crate"), start);
  EXPECT_TRUE(shapeOn("Crate"));
}

// Only a real drop that nothing took gets the answer: a drop a step takes, a tap and a slip of
// the finger smaller than the item's own size leave it without sound or wobble.
struct NoAnswerCase {
  const char* what;
  const char* item;
  Vec2 by;          // the finger's move from the pick-up place
  bool ontoTheJar;  // or to the jar, whose step takes the spoon
};

void PrintTo(const NoAnswerCase& c, std::ostream* out) {
  *out << c.what;
}

class DragNoAnswerTest : public DragTest, public ::testing::WithParamInterface<NoAnswerCase> {};

TEST_P(DragNoAnswerTest, NoSoundAndNoWobble) {
  const NoAnswerCase& c = GetParam();
  spoonArrives();
  const Vec3 start = position(c.item);
  const float rest = angle(c.item);
  ASSERT_NO_FATAL_FAILURE(pressAt(start.xy()));
  ASSERT_NO_FATAL_FAILURE(moveTo(c.ontoTheJar ? position("Jar").xy() : start.xy() + c.by));
  // Tells the two kinds of case apart before the release: the jar's step has already taken the
  // spoon, while the other items are still held.
  EXPECT_EQ(drag(c.item).isColide, !c.ontoTheJar);
  ASSERT_NO_FATAL_FAILURE(release());
  bool wobbled = false;
  // Looks before each frame, so a wobble that began right at the release would be seen too, and
  // goes on long enough to cover a flight home.
  for (int frame = 0; frame < 90; ++frame) {
    wobbled = wobbled || drag(c.item).wobbling();
    game->frames(1);
  }
  EXPECT_FALSE(wobbled);
  EXPECT_FALSE(game->traced(kFlyBack));
  // The spoon is left out here because its step moves it to a new place.
  if (!c.ontoTheJar) {
    expectNear(position(c.item), start);
    EXPECT_EQ(angle(c.item), rest);
  }
}

// The tests are named by index, since the descriptions contain spaces, which GoogleTest does not
// accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Drops, DragNoAnswerTest,
    ::testing::Values(NoAnswerCase{"a drop its step takes", "Spoon", {}, true},
                      NoAnswerCase{"a tap", "Stone", {0, 0}, false},
                      NoAnswerCase{"a slip of the finger", "Stone", {0.12f, -0.1f}, false},
                      NoAnswerCase{"a slip of a flying item", "Pebble", {-0.1f, 0.1f}, false}),
    [](const auto& info) { return std::to_string(info.index); });

// Picked up again mid-wobble, the item is held at its own angle, not tilted half-way.
TEST_F(DragTest, APickUpMidWobbleHoldsTheItemAtItsOwnAngle) {
  const Vec3 start = position("Stone");
  ASSERT_NO_FATAL_FAILURE(pressAt(start.xy()));
  ASSERT_NO_FATAL_FAILURE(moveTo({0, -3}));
  ASSERT_NO_FATAL_FAILURE(release());
  game->frames(1);  // near the widest swing
  ASSERT_TRUE(drag("Stone").wobbling());
  ASSERT_GT(std::abs(angle("Stone")), 6.0f);
  // The stone jumps home, so it can be pressed at its start place one frame after the release,
  // while the wobble still turns it.
  ASSERT_NO_FATAL_FAILURE(pressAt(start.xy()));
  EXPECT_FALSE(drag("Stone").wobbling());
  EXPECT_EQ(angle("Stone"), 0.0f);
  // Time passes while the item is held, to show that the stopped wobble does not start again.
  game->advance(0.5);
  EXPECT_EQ(angle("Stone"), 0.0f);
}

// Anything else that turns the item (a step's chain, an idle animation) leads: the wobble stops
// and leaves the angle to it.
TEST_F(DragTest, TheWobbleGivesWayToAnotherTurn) {
  ASSERT_NO_FATAL_FAILURE(pressAt(position("Stone").xy()));
  ASSERT_NO_FATAL_FAILURE(moveTo({0, -3}));
  ASSERT_NO_FATAL_FAILURE(release());
  game->frames(3);
  ASSERT_TRUE(drag("Stone").wobbling());
  // Turns the stone to 30 degrees while it wobbles about 0. If the wobble wrote its own rest angle
  // at the end, the result would be 0 instead of 30.
  fz::localRotate(object("Stone"), {0, 0, 30}, 0.1f).play();
  game->advance(0.6);
  EXPECT_FALSE(drag("Stone").wobbling());
  EXPECT_FLOAT_EQ(angle("Stone"), 30.0f);
}

}  // namespace
}  // namespace steptest
