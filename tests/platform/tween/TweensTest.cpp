/*
 * Runs a test engine for fractions of seconds or single frames and checks what tweens write, when
 * they call back and what ends them early. A tween is built by a free function, configured through
 * chained calls and started by play(); its value moves as frames run. The fixture's object carries
 * a sprite, an image and a sound source, and callbacks from note() append to `done`, which shows
 * both which completions ran and in what order. A table test uses a new engine per row, while the
 * other tests share the fixture's objects and cover kills, cuts, destroyed targets, scene unloads,
 * pauses and reused slots.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/nodes/AudioSource.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "support/TestScene.h"

namespace fz {
namespace {

class TweensTest : public testing::Test {
 protected:
  // Must stay the first member: the references below are initialised from it in declaration order,
  // and `box` in turn before the components added to it.
  TestEngine t;
  Tweens& tweens = t.engine.service<Tweens>();
  GameObject& box = t.make("Box");
  SpriteRenderer& sprite = box.addComponent<SpriteRenderer>();
  Image& image = box.addComponent<Image>();
  AudioSource& voice = box.addComponent<AudioSource>();
  std::vector<std::string> done;

  // The word is captured by value, so the callback can run long after note() has returned; `this`
  // is captured as a pointer, so the fixture must still be there when it runs.
  TweenCallback note(std::string what) {
    return [this, what] { done.push_back(what); };
  }
  float x() const { return box.transform().localPosition().x; }
};

// One row per tween word: the value it animates, read back, at half time and at the end.
// `child` sits under a parent at (10, 20) scaled by 2, so world and local values differ.
struct PropertyCase {
  const char* name;
  // Returns the tween unplayed, so that the test can still set its easing and callback.
  std::function<Tween(GameObject& box, GameObject& child)> make;
  std::function<float(GameObject& box, GameObject& child)> read;
  // `start` is what `read` gives before the tween begins; the half-time check is computed from
  // both values.
  float start, end;
};

// The child rows tell world from local tweens. At local (0, 0) the child stands at world (10, 20),
// so moveY to -4 starts from 20, while localMoveX to 3 starts from 0 and would read as world x 10
// + 2 * 3 = 16 at its end.
const PropertyCase kPropertyCases[] = {
    {"moveTo",
     [](GameObject& b, GameObject&) {
       return moveTo(b, {4, 6, 0}, 1);
     },
     [](GameObject& b, GameObject&) { return b.transform().position().y; }, 0, 6},
    {"moveY under a scaled parent", [](GameObject&, GameObject& c) { return moveY(c, -4, 1); },
     [](GameObject&, GameObject& c) { return c.transform().position().y; }, 20, -4},
    {"localMove",
     [](GameObject& b, GameObject&) {
       return localMove(b, {-105, 154, 0}, 1);
     },
     [](GameObject& b, GameObject&) { return b.transform().localPosition().y; }, 0, 154},
    {"localMoveX", [](GameObject&, GameObject& c) { return localMoveX(c, 3, 1); },
     [](GameObject&, GameObject& c) { return c.transform().localPosition().x; }, 0, 3},
    {"localRotate",
     [](GameObject& b, GameObject&) {
       return localRotate(b, {0, 0, -65}, 1);
     },
     [](GameObject& b, GameObject&) { return b.transform().localEulerAngles().z; }, 0, -65},
    {"scale uniform", [](GameObject& b, GameObject&) { return scale(b, 0.6f, 1); },
     [](GameObject& b, GameObject&) { return b.transform().localScale().z; }, 1, 0.6f},
    {"scaleY", [](GameObject& b, GameObject&) { return scaleY(b, 3, 1); },
     [](GameObject& b, GameObject&) { return b.transform().localScale().y; }, 1, 3},
    {"fade sprite",
     [](GameObject& b, GameObject&) { return fade(b.getComponent<SpriteRenderer>(), 0.3f, 1); },
     [](GameObject& b, GameObject&) { return b.getComponent<SpriteRenderer>()->color.a; }, 1, 0.3f},
    {"fade image", [](GameObject& b, GameObject&) { return fade(b.getComponent<Image>(), 0, 1); },
     [](GameObject& b, GameObject&) { return b.getComponent<Image>()->color.a; }, 1, 0},
    {"fade audio",
     [](GameObject& b, GameObject&) { return fade(b.getComponent<AudioSource>(), 0.2f, 1); },
     [](GameObject& b, GameObject&) { return b.getComponent<AudioSource>()->volume; }, 1, 0.2f},
    {"fill", [](GameObject& b, GameObject&) { return fill(b.getComponent<Image>(), 0.1f, 1); },
     [](GameObject& b, GameObject&) { return b.getComponent<Image>()->fillAmount; }, 1, 0.1f},
};

// Linear easing makes half time the plain midpoint: for the moveY row (20 + -4) / 2 = 8. The
// midpoint is compared with a tolerance but the end exactly, so a tween has to land on its goal
// value itself and not on a rounded sum near it.
TEST(TweenPropertyTest, EachPassesHalfWayAndEndsExactlyOnItsValueThenCallsBack) {
  for (const auto& c : kPropertyCases) {
    SCOPED_TRACE(c.name);
    TestEngine t;
    GameObject& box = t.make("Box");
    box.addComponent<SpriteRenderer>();
    box.addComponent<Image>();
    box.addComponent<AudioSource>();
    GameObject& holder = t.make("Holder");
    holder.transform().setLocalPosition({10, 20, 0});
    holder.transform().setLocalScale({2, 2, 1});
    GameObject& child = t.make("Child", &holder);
    int completions = 0;
    c.make(box, child).ease(Ease::Linear).onComplete([&] { ++completions; }).play();
    t.advance(0.5);
    EXPECT_NEAR(c.read(box, child), (c.start + c.end) / 2, 1e-4);
    EXPECT_EQ(completions, 0);
    // Brings the total to 1.1 s, past the 1 s duration, so the last frame of the tween is surely
    // included and a second completion would show in the count.
    t.advance(0.6);
    EXPECT_EQ(c.read(box, child), c.end);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweensTest, OneAxisTweensLeaveTheOtherAxesToOthers) {
  box.transform().setLocalPosition({1, 7, 2});
  localMoveX(box, 5, 1).play();
  t.advance(0.5);
  // Writes x back as the tween left it and changes y alone. A tween that kept the whole start
  // vector would put y back to 7 in its next frame.
  box.transform().setLocalPosition({x(), 9, 2});  // someone else moves y meanwhile
  t.advance(0.6);
  EXPECT_EQ(box.transform().localPosition(), (Vec3{5, 9, 2}));
}

// Out-quad is 1 - (1 - t)^2, so at t = 0.5 the value is 1 - 0.25 = 0.75, where linear easing would
// give 0.5.
TEST_F(TweensTest, DefaultEasingIsOutQuad) {
  localMoveX(box, 1, 1).play();
  t.advance(0.5);
  EXPECT_NEAR(x(), 0.75f, 1e-4);
}

TEST_F(TweensTest, StartValueIsReadWhenTheDelayEnds) {
  localMoveX(box, 10, 1).ease(Ease::Linear).delay(0.5f).onComplete(note("moved")).play();
  t.advance(0.25);
  EXPECT_EQ(x(), 0);
  // Moves the box during the delay. The tween must start from this 4: halfway through its second
  // it reads 4 + (10 - 4) / 2 = 7, while a start taken at play() would give 5.
  box.transform().setLocalPosition({4, 0, 0});
  t.advance(0.25 + 0.5);
  EXPECT_NEAR(x(), 7, 1e-3);
  t.advance(0.55);
  EXPECT_EQ(x(), 10);
  EXPECT_EQ(done, std::vector<std::string>{"moved"});
}

// From 350 to 10 the short way is 20 degrees up through 360, so half time is 360 or, equally, 0;
// the remainder accepts either. The long way down would stand at 180 there. The end must read 10,
// not the equivalent 370.
TEST_F(TweensTest, RotationTakesTheShorterWayRound) {
  box.transform().setLocalEulerAngles({0, 0, 350});
  localRotate(box, {0, 0, 10}, 1).ease(Ease::Linear).play();
  t.advance(0.5);
  EXPECT_NEAR(std::remainder(box.transform().localEulerAngles().z, 360.0f), 0, 1e-3);
  t.advance(0.6);
  EXPECT_EQ(box.transform().localEulerAngles().z, 10);
}

TEST_F(TweensTest, KillEndsEveryTweenOfTheTargetWhereItStandsWithoutCallbacks) {
  localMoveX(box, 1, 1).ease(Ease::Linear).onComplete(note("move")).play();
  // Still in its delay when the kill comes at 0.25 s, so the scale must never leave 1: a kill
  // reaches waiting tweens as well as moving ones.
  scale(box, 2, 1).delay(0.5f).onComplete(note("scale")).play();
  fade(sprite, 0, 1).onComplete(note("fade")).play();
  fill(image, 0, 1).onComplete(note("fill")).play();
  t.advance(0.25);
  const float stoppedAt = x();
  killTweens(box);  // the object's moves and scales, not its components' fades
  killTweens(image);
  EXPECT_EQ(tweens.countOf(box), 0);
  t.advance(1);
  EXPECT_EQ(x(), stoppedAt);
  EXPECT_EQ(box.transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_LT(image.fillAmount, 1);
  EXPECT_GT(image.fillAmount, 0);
  // The sprite's fade has the component as its target, so it outlives the kill of the object and
  // is the one tween that calls back.
  EXPECT_EQ(sprite.color.a, 0);
  EXPECT_EQ(done, std::vector<std::string>{"fade"});
}

// A cut is a kill that keeps its promises: the object stays where it was, and what was to
// follow each of its tweens follows now, in start order; its components' fades run on.
TEST_F(TweensTest, CutEndsTheObjectsTweensWhereTheyStandAndCallsThemBackNow) {
  localMoveX(box, 1, 1).ease(Ease::Linear).onComplete(note("move")).play();
  scale(box, 2, 1).delay(0.5f).onComplete(note("scale")).play();
  fade(sprite, 0, 1).onComplete(note("fade")).play();
  t.advance(0.25);
  const float stoppedAt = x();
  cutTweens(box);
  // Checked before another frame runs, so the callbacks must come from inside cutTweens(). The
  // scale was still in its delay, yet its callback is owed too.
  EXPECT_EQ(done, (std::vector<std::string>{"move", "scale"}));
  EXPECT_EQ(tweens.countOf(box), 0);
  t.advance(1);
  EXPECT_EQ(x(), stoppedAt);
  EXPECT_EQ(box.transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(sprite.color.a, 0);
  EXPECT_EQ(done, (std::vector<std::string>{"move", "scale", "fade"}));
}

TEST_F(TweensTest, DestroyedTargetsEndSilently) {
  GameObject& doomed = t.make("Doomed");
  localMoveX(doomed, 1, 1).onComplete(note("object")).play();
  fade(sprite, 0, 1).onComplete(note("sprite")).play();
  fade(voice, 0, 0.1f).delay(0.5f).onComplete(note("voice")).play();
  t.advance(0.25);
  t.engine.destroy(doomed);
  t.engine.destroy(sprite);
  t.engine.destroy(voice);  // still in its delay
  t.advance(1);
  EXPECT_TRUE(done.empty());
  // Silence alone is not enough: the tweens must also have left the running set, including the one
  // that never got past its delay.
  EXPECT_EQ(tweens.runningCount(), 0);
  // A dead handle makes a tween that never starts.
  EXPECT_FALSE(localMoveX(Handle<GameObject>(), 1, 1).play().valid());
}

// Destroys its targets in its Update, which comes before the tweens in a frame.
struct Destroyer : Component {
  std::vector<Tracked*> targets;
  void Update() override {
    for (Tracked* target : targets) {
      // Tells an object from a component at run time. The other branch casts without a check, so
      // the list may hold nothing but GameObjects and Components.
      if (auto* object = dynamic_cast<GameObject*>(target))
        engine().destroy(*object);
      else
        engine().destroy(*static_cast<Component*>(target));
    }
    // Emptied so that the next Update does not destroy the same targets again through pointers
    // that no longer lead anywhere.
    targets.clear();
  }
};

// Destroyed in the very frame its tween would end (the handle still reads alive until the
// frame's end): the tween ends without its completion, whether it moves the object, one under
// it, or a component of it.
TEST_F(TweensTest, ATargetDestroyedInTheFrameItsTweenEndsGetsNoCompletion) {
  GameObject& parent = t.make("Parent");
  GameObject& child = t.make("Child", &parent);
  GameObject& doomed = t.make("Doomed");
  auto& destroyer = t.make("Destroyer").addComponent<Destroyer>();
  t.frames(1);
  // The 1 ms durations end within a single frame, so the completions fall due in the very frame
  // whose Update destroys the targets. The child's own object is not in the list; its parent is.
  localMoveX(doomed, 1, 0.001f).onComplete(note("object")).play();
  localMoveX(child, 1, 0.001f).onComplete(note("child")).play();
  fade(sprite, 0, 0.001f).onComplete(note("sprite")).play();
  destroyer.targets = {&doomed, &parent, &sprite};
  t.frames(2);
  // The message is evaluated only when the check fails, and then `done` has a first element.
  EXPECT_TRUE(done.empty()) << done.front();
}

// Asks, as its object goes, whether a tween still runs.
struct RunningWhenDestroyed : Component {
  TweenId id;
  // Points at a variable of the test and is written without a null check, so it must be set before
  // the object is destroyed.
  bool* running = nullptr;
  void OnDestroy() override { *running = engine().service<Tweens>().running(id); }
};

// While the frame's end destroys an object, a tween of one under it no longer counts as
// running, whether the destroy was asked for in a frame or outside one.
TEST_F(TweensTest, ATweenUnderAnObjectBeingDestroyedIsNotRunning) {
  for (const bool inFrame : {true, false}) {
    GameObject& parent = t.make("Parent");
    GameObject& child = t.make("Child", &parent);
    // Starts as true so that the test also fails if OnDestroy never runs.
    bool running = true;
    auto& asker = parent.addComponent<RunningWhenDestroyed>();
    asker.running = &running;
    asker.id = localMoveX(child, 1, 10).play();
    t.frames(1);
    ASSERT_TRUE(tweens.running(asker.id));
    if (inFrame) {
      t.make("Destroyer").addComponent<Destroyer>().targets = {&parent};
      t.frames(1);
    } else {
      // No frame follows, so the check below needs this call itself to run OnDestroy.
      t.engine.destroy(parent);
    }
    EXPECT_FALSE(running) << (inFrame ? "in a frame" : "outside a frame");
  }
}

// One tween is moving and one is waiting when the scene goes, and the second that follows would
// take both past their end. After the load the test reads only `done` and the count, since the box
// belonged to the old scene.
TEST_F(TweensTest, UnloadingTheSceneDropsItsTweens) {
  localMoveX(box, 1, 1).onComplete(note("move")).play();
  fade(sprite, 0, 0).delay(0.5f).onComplete(note("fade")).play();
  t.advance(0.25);
  t.engine.loadScene(1);
  t.advance(1);
  EXPECT_TRUE(done.empty());
  EXPECT_EQ(tweens.runningCount(), 0);
}

TEST_F(TweensTest, TimeScaleZeroFreezesTweensAndDelays) {
  localMoveX(box, 1, 1).ease(Ease::Linear).onComplete(note("move")).play();
  fade(sprite, 0, 0).delay(0.5f).onComplete(note("delayed")).play();
  t.advance(0.25);
  t.engine.time().timeScale = 0;
  // Started during the pause: even a tween of no length waits for scaled time to move again, and
  // then completes ahead of the delayed fade, which still has about 0.25 s to wait.
  fill(image, 0, 0).onComplete(note("zero-second")).play();
  const float pausedAt = x();
  t.advance(5);
  EXPECT_EQ(x(), pausedAt);
  EXPECT_EQ(sprite.color.a, 1);
  EXPECT_TRUE(done.empty());
  t.engine.time().timeScale = 1;
  t.advance(0.3);
  // 0.25 s before the pause and 0.3 s after it make 0.55; the 5 s between add nothing.
  EXPECT_NEAR(x(), 0.55f, 1e-3);
  EXPECT_EQ(done, (std::vector<std::string>{"zero-second", "delayed"}));
  t.advance(0.5);
  EXPECT_EQ(done.back(), "move");
}

// The second tween is started while the first one's completion runs, and a single frame must
// finish both, so tweens added during the tween update have to be reached in that same update.
TEST_F(TweensTest, ZeroSecondsEndExactlyInTheFrameTheyStartEvenFromACallback) {
  fade(sprite, 0.3f, 0)
      .onComplete([&] {
        done.push_back("first");
        fill(image, 0.7f, 0).onComplete(note("second")).play();
      })
      .play();
  t.frames(1);
  EXPECT_EQ(sprite.color.a, 0.3f);
  EXPECT_EQ(image.fillAmount, 0.7f);
  EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
}

// The callback changes the set of tweens while one of them is just ending. The kill stops the 2 s
// scale at about 0.5 s, and the replacement move must survive, although it has the same target as
// the tween that is calling back.
TEST_F(TweensTest, ACallbackMayKillAndRestartTweensOfItsOwnTarget) {
  scale(box, 3, 2).play();
  localMoveX(box, 1, 0.5f)
      .onComplete([&] {
        EXPECT_EQ(x(), 1);  // the value is at its end before the callback runs
        killTweens(box);
        localMoveX(box, 0, 0.5f).onComplete(note("back")).play();
      })
      .play();
  t.advance(0.55);
  const Vec3 scaleWhenKilled = box.transform().localScale();
  EXPECT_GT(scaleWhenKilled.x, 1);
  t.advance(0.5);
  EXPECT_EQ(x(), 0);
  EXPECT_EQ(done, std::vector<std::string>{"back"});
  EXPECT_EQ(box.transform().localScale(), scaleWhenKilled);
}

TEST_F(TweensTest, CallbacksTooBigToKeepInPlaceRunOnceOrAreDroppedCleanly) {
  const std::array<std::string, 4> words = {"fizz", "pop", "bang", "whoosh"};
  // Keeps the test meaningful: if the inline buffer grew enough to hold four strings, this would
  // stop the build instead of quietly testing the wrong storage.
  static_assert(sizeof(words) > TweenCallback::kInlineBytes);
  localMoveX(box, 1, 0).onComplete([this, words] { done.push_back(words[3]); }).play();
  localMoveX(box, 2, 1).onComplete([this, words] { done.push_back(words[0]); }).play();
  t.frames(1);
  // The first callback has run by now; the second is dropped unrun with its captured strings, and
  // the 90 frames after it would show a late call.
  killTweens(box);
  t.frames(90);
  EXPECT_EQ(done, std::vector<std::string>{"whoosh"});
}

// The slot number is the same for both tweens, so an id has to carry more than its slot to keep an
// old one from answering for the newcomer. A tween counts as running from play() on, before any
// frame, even with no duration.
TEST_F(TweensTest, AnEndedTweensIdStaysEndedWhenItsSlotIsReused) {
  const TweenId first = localMoveX(box, 1, 0).play();
  EXPECT_TRUE(tweens.running(first));
  t.frames(1);
  const TweenId second = localMoveX(box, 2, 1).play();
  EXPECT_EQ(second.slot, first.slot);
  EXPECT_FALSE(tweens.running(first));
  EXPECT_TRUE(tweens.running(second));
}

}  // namespace
}  // namespace fz
