/*
 * Checks the animator through the pose and picture it leaves on its object. A rig builds one
 * object in a known rest state, with the animator off; a test fills in keys or frames, enables the
 * animator, advances game time and reads the transform or sprite. Keys count relative to the rest
 * pose, so the expected values combine both. The last test runs the registry's content check on a
 * bare animator instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/nodes/Animator.h"
#include "platform/nodes/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "support/TestScene.h"

// The small animator a held item may run (Drag's isAnimate).
namespace fz {
namespace {

struct AnimatorRig {
  TestEngine t;
  GameObject& object = t.make("Torch");
  SpriteRenderer& sprite = object.addComponent<SpriteRenderer>();
  Animator& animator = object.addComponent<Animator>();

  AnimatorRig() {
    sprite.sprite = {"rest.svg"};
    object.transform().setLocalEulerAngles({0, 0, 30});
    object.transform().setLocalScale({2, 2, 1});
    // Off until a test has set its keys or frames, so the loop starts from zero with them in
    // place.
    animator.setEnabled(false);
  }
  // Enables it and lets it run for about `seconds` of game time.
  void runFor(double seconds) {
    animator.setEnabled(true);
    t.advance(seconds);
  }
  float angle() const { return object.transform().localEulerAngles().z; }
  float scaleX() const { return object.transform().localScale().x; }
};

struct KeyCase {
  double at;
  float angle;  // on top of the rest angle of 30
  float scale;  // times the rest scale of 2
};

class AnimatorKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AnimatorKeys, PoseMovesStraightBetweenKeysAndLoops) {
  AnimatorRig rig;
  // At 0.25 s the pose is halfway to the second key: 30 + 10 = 40 degrees and 2 * 1.25 = 2.5 in
  // scale. At 1.25 s it is the same, a quarter second into the second loop.
  rig.animator.keys = {{0, 0, 1}, {0.5f, 20, 1.5f}, {1.0f, 0, 1}};
  rig.runFor(GetParam().at);
  EXPECT_NEAR(rig.angle(), 30 + GetParam().angle, 0.01f);
  EXPECT_NEAR(rig.scaleX(), 2 * GetParam().scale, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Wiggle, AnimatorKeys,
                         ::testing::Values(KeyCase{0.25, 10, 1.25f}, KeyCase{0.5, 20, 1.5f},
                                           KeyCase{0.75, 10, 1.25f}, KeyCase{1.25, 10, 1.25f}));

TEST(Animator, FramesShowInTurnAndWrapAround) {
  AnimatorRig rig;
  rig.animator.frames = {{"a.svg"}, {"b.svg"}, {"c.svg"}};
  rig.animator.framesPerSecond = 4;
  rig.animator.setEnabled(true);
  EXPECT_EQ(rig.sprite.sprite.file, "a.svg");
  rig.t.advance(0.3);
  EXPECT_EQ(rig.sprite.sprite.file, "b.svg");
  rig.t.advance(0.5);  // 0.8 s: the fourth frame time is the first picture again
  EXPECT_EQ(rig.sprite.sprite.file, "a.svg");
}

TEST(Animator, DisablingPutsBackOnlyWhatItAnimates) {
  AnimatorRig rig;
  rig.animator.keys = {{0, 0}, {0.5f, 20}};  // turns, never sizes
  rig.animator.frames = {{"a.svg"}, {"b.svg"}};
  rig.runFor(0.3);
  // Set while the animator runs, so a disable that restored the scale too would bring back 2.
  rig.object.transform().setLocalScale({3, 3, 1});  // a tween's, say
  rig.animator.setEnabled(false);
  EXPECT_FLOAT_EQ(rig.angle(), 30);
  EXPECT_FLOAT_EQ(rig.scaleX(), 3);
  EXPECT_EQ(rig.sprite.sprite.file, "rest.svg");
}

TEST(Animator, EachEnableStartsTheLoopAgainFromItsFirstKey) {
  AnimatorRig rig;
  rig.animator.keys = {{0, 0}, {1.0f, 40}};
  rig.runFor(0.5);
  rig.animator.setEnabled(false);
  // 0.25 s of a fresh loop gives 10 degrees; carrying on from 0.5 s would give 30.
  rig.runFor(0.25);
  EXPECT_NEAR(rig.angle(), 30 + 10, 0.01f);
}

TEST(Animator, ContentCheckWantsRisingKeyTimesAndAFrameRate) {
  Animator animator;
  // The last two keys share the time 0.5, so times must strictly rise; the later one, keys[2], is
  // named.
  animator.keys = {{0, 0}, {0.5f, 10}, {0.5f, 0}};
  animator.frames = {{"a.svg"}};
  animator.framesPerSecond = 0;
  std::vector<std::string> problems;
  const auto& registry = ComponentRegistry::instance();
  registry.runChecks(*registry.find("Animator"), &animator, problems);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("framesPerSecond"), std::string::npos);
  EXPECT_NE(problems[1].find("keys[2]"), std::string::npos);
}

}  // namespace
}  // namespace fz
