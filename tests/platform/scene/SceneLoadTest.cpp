/*
 * Checks scene changes by the order of the callbacks they cause. Components write lines to one
 * shared journal, and tests compare it whole, by its tail or by counting a line. The populate
 * callback fills each scene that the engine builds, so no files are needed. A load asked for
 * during a frame waits for that frame's end, one asked for between frames happens at once, and a
 * prepared scene is built early but wakes only when its load comes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "support/Recorder.h"
#include "support/TestScene.h"

namespace fz {
namespace {

using testing_support::journal;
using testing_support::note;
using testing_support::Recorder;
using testing_support::Script;

long countOf(const std::string& line) {
  return std::count(journal.begin(), journal.end(), line);
}

// The one-of-a-kind pattern of the game's managers: the first survives loads; a copy that comes
// with a later scene removes itself in Awake.
class Singleton : public Component {
 public:
  static inline Handle<Singleton> instance;
  void Awake() override {
    // A second copy must leave before it takes over instance. It has already run Awake by then, so
    // the tests check that neither Start nor Update follows.
    if (instance && instance.get() != this) {
      note("duplicate removes itself");
      engine().destroy(gameObject());
      return;
    }
    instance = this;
    // Without this the first one would die with its scene at the next load, and there would be
    // nothing for a later copy to find.
    engine().dontDestroyOnLoad(gameObject());
  }
  void Start() override { note("Music Start"); }
  void Update() override { note("Music Update"); }
};

class SceneLoadTest : public testing::Test {
 protected:
  // The journal and the static instance outlive a test's engine, so both are emptied here;
  // otherwise the order in which tests run would change their results.
  void SetUp() override {
    journal.clear();
    Singleton::instance.reset();
  }
  void frame() {
    // The "|" is written after the frame, so lines in front of it belong to that frame or to what
    // was done just before it.
    t.frames(1);
    note("|");
  }
  // Runs `request` once, in the Update of an object of the current scene.
  void duringNextUpdate(std::function<void()> request) {
    // The request is copied, since this method returns before the frame runs. The done flag lives
    // inside the mutable lambda and lasts between calls; without it an object that outlives a
    // refused load would ask again in each frame.
    t.make("Requester").addComponent<Script>().onUpdate = [request, done = false]() mutable {
      if (done) return;
      done = true;
      request();
    };
  }
  bool traced(const std::string& text) {
    const auto events = t.engine.trace().events();
    return std::any_of(events.begin(), events.end(),
                       [&](const std::string& e) { return e.find(text) != std::string::npos; });
  }

  TestEngine t;
};

TEST_F(SceneLoadTest, RequestedDuringAFrameHappensAtTheEndOfThatFrame) {
  t.populate = [](Scene& s) { s.createObject("Newcomer").addComponent<Recorder>(); };
  duringNextUpdate([&] { t.engine.loadScene(1); });
  t.make("Later").addComponent<Recorder>();
  // Drawing comes after the load at the frame's end, so the new scene is already drawn in the
  // frame that asked for it.
  const auto frameThenDraw = [&] {  // a backend draws once the frame has run
    t.frames(1);
    note("draw scene " + std::to_string(t.engine.currentSceneIndex()));
    note("|");
  };
  frameThenDraw();
  frameThenDraw();

  // Later still gets its Update before it is torn down. Newcomer wakes and is enabled at the end
  // of the same frame, but its Start and first Update wait for the next one.
  const std::vector<std::string> expected = {"Later Awake",     "Later OnEnable",
                                             "Later Start",     "Later Update",
                                             "Later OnDisable", "Later OnDestroy",
                                             "Newcomer Awake",  "Newcomer OnEnable",
                                             "draw scene 1",    "|",
                                             "Newcomer Start",  "Newcomer Update",
                                             "draw scene 1",    "|"};
  EXPECT_EQ(journal, expected);
  EXPECT_TRUE(traced("scene load 1"));
}

// A scene built ahead (the loading scene's seconds) is only started by its load: built once, its
// objects awake at the load and not before, in the order a load without it gives; a load of
// another index builds that one and drops what was prepared.
TEST_F(SceneLoadTest, APreparedSceneIsBuiltAheadAndOnlyStartedByItsLoad) {
  int builds = 0;
  t.populate = [&](Scene& s) {
    ++builds;
    s.createObject("Newcomer " + std::to_string(s.buildIndex())).addComponent<Recorder>();
  };
  builds = 0;
  // Builds the objects now, while the current scene goes on; the frame below shows that they are
  // not woken by it.
  t.engine.prepareScene(2);
  ASSERT_NE(t.engine.preparedScene(), nullptr);
  EXPECT_EQ(builds, 1);
  frame();
  EXPECT_EQ(countOf("Newcomer 2 Awake"), 0);  // not live while it waits

  duringNextUpdate([&] { t.engine.loadScene(2); });
  frame();
  frame();
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(t.engine.preparedScene(), nullptr);
  EXPECT_EQ(t.engine.currentSceneIndex(), 2);
  const std::vector<std::string> started = {"Newcomer 2 Awake", "Newcomer 2 OnEnable", "|",
                                            "Newcomer 2 Start", "Newcomer 2 Update",   "|"};
  // Only the last six lines are compared, so the marker left by the waiting frame does not matter.
  // The size check keeps the subtraction from reaching before the start of the journal.
  ASSERT_GE(journal.size(), started.size());
  EXPECT_EQ(
      std::vector<std::string>(journal.end() - static_cast<long>(started.size()), journal.end()),
      started);

  // Scene 3 is the second build and scene 1, built because the index differs, is the third. What
  // was prepared for 3 must not show up in the scene that starts.
  t.engine.prepareScene(3);
  t.engine.loadScene(1);
  EXPECT_EQ(builds, 3);
  EXPECT_EQ(t.engine.preparedScene(), nullptr);
  EXPECT_EQ(t.engine.currentSceneIndex(), 1);
  EXPECT_EQ(t.scene().find("Newcomer 3", true), nullptr);
}

TEST_F(SceneLoadTest, AnIndexNotInTheBuildIsRefusedAndTheSceneStays) {
  GameObject& stayer = t.make("Stayer");
  stayer.addComponent<Recorder>();
  // The handle is compared with the first address at the end, to show that the object is the same
  // one and not rebuilt.
  Handle<GameObject> handle(&stayer);
  duringNextUpdate([&] { t.engine.loadScene(9); });
  frame();
  frame();

  EXPECT_TRUE(traced("log error \"There is no scene 9 in the build"));
  EXPECT_EQ(t.engine.currentSceneIndex(), 0);
  EXPECT_EQ(handle.get(), &stayer);
  // One Update in the frame that made the request and one in the next: the refused load cost the
  // scene nothing.
  EXPECT_EQ(countOf("Stayer Update"), 2);
  EXPECT_EQ(countOf("Stayer OnDisable"), 0);
  EXPECT_FALSE(t.engine.loadPending());
  EXPECT_FALSE(t.engine.stopped());
}

TEST_F(SceneLoadTest, SurvivorsKeepLivingAndUpdatingTheOthersDie) {
  GameObject& keeper = t.make("Keeper");
  keeper.addComponent<Recorder>();
  t.make("Plain").addComponent<Recorder>();
  // Done before the first frame, so Keeper has moved to the persistent scene by then. That is why
  // Plain starts and updates ahead of it below, although Keeper was made first.
  t.engine.dontDestroyOnLoad(keeper);
  frame();
  t.engine.loadScene(1);  // outside a frame: at once
  frame();
  duringNextUpdate([&] { t.engine.loadScene(2); });
  frame();
  frame();

  // Plain's OnDisable and OnDestroy follow the first marker because that load ran between frames.
  // Keeper has one Awake, one Start and four Updates, one for each frame, across both loads.
  const std::vector<std::string> expected = {"Keeper Awake",
                                             "Keeper OnEnable",
                                             "Plain Awake",
                                             "Plain OnEnable",
                                             "Plain Start",
                                             "Keeper Start",
                                             "Plain Update",
                                             "Keeper Update",
                                             "|",
                                             "Plain OnDisable",
                                             "Plain OnDestroy",
                                             "Keeper Update",
                                             "|",
                                             "Keeper Update",
                                             "|",
                                             "Keeper Update",
                                             "|"};
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(t.engine.currentSceneIndex(), 2);
  EXPECT_EQ(&keeper.scene(), &t.engine.persistentScene());
  EXPECT_EQ(t.engine.find("Plain"), nullptr);
}

// The copy that a reloaded scene brings destroys itself in Awake; it must be gone before it
// ever starts or updates, whether the load ran inside a frame or outside one.
struct DuplicateCase {
  const char* name;
  bool duringAFrame;
};

class SceneLoadDuplicate : public SceneLoadTest,
                           public testing::WithParamInterface<DuplicateCase> {};

TEST_P(SceneLoadDuplicate, RemovedInAwakeNeverStartsOrUpdates) {
  // Each scene brings a Music object: the one from scene 1 becomes the survivor, and the one from
  // scene 2 is the copy that has to go.
  t.populate = [](Scene& s) { s.createObject("Music").addComponent<Singleton>(); };
  t.engine.loadScene(1);
  frame();
  if (GetParam().duringAFrame)
    duringNextUpdate([&] { t.engine.loadScene(2); });
  else
    t.engine.loadScene(2);
  frame();
  frame();

  EXPECT_EQ(t.engine.currentSceneIndex(), 2);
  EXPECT_EQ(countOf("duplicate removes itself"), 1);
  EXPECT_EQ(countOf("Music Start"), 1);
  // Three frames give three Updates, those of the survivor. If the copy lived on into even one
  // frame, the count would be higher.
  EXPECT_EQ(countOf("Music Update"), 3);
  EXPECT_EQ(t.engine.findObjectsOfType<Singleton>().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(SceneLoad, SceneLoadDuplicate,
                         testing::Values(DuplicateCase{"LoadOutsideAFrame", false},
                                         DuplicateCase{"LoadDuringAFrame", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fz
