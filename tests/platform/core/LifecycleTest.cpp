/*
 * Checks when a component's callbacks come, frame by frame, by reading back a journal of text
 * lines. Recorders, scripted updates and the harness all write to that one shared journal, so both
 * fixtures clear it before a test. One parameterized test plays a short scenario and compares the
 * whole journal with an expected list; the other kills a parent object in different ways and
 * counts the OnDestroy calls of the objects that go with it. Updates run in hierarchy order, so
 * the order in which a scenario makes its objects is part of what it tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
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

// Destroys another object from its own OnDestroy: a chain of destroys inside a destroy.
class DestroysOtherOnDestroy : public Component {
 public:
  Handle<GameObject> other;
  // The handle is tested first because the other object may already be gone by the time this runs,
  // and an empty handle has nothing to dereference.
  void OnDestroy() override {
    if (other) engine().destroy(*other);
  }
};

// Starts, and has no Update of its own: the engine learns that from its first frame and leaves
// it out of the updates from then on.
class StartsOnly : public Component {
 public:
  void Start() override { note(gameObject().name + " Start"); }
};

// Each frame ends with a "|" line, so an expected list shows in which frame a call fell. Calls
// before the first "|" came from the setup or from the first frame.
struct Harness {
  TestEngine t;
  void frame() {
    t.frames(1);
    note("|");
  }
  // Callers pass !handle, so an emptied handle notes "V gone" and a usable one "V alive".
  void gone(const char* what, bool empty) {
    note(std::string(what) + (empty ? " gone" : " alive"));
  }
};

// The expected list must match the journal entirely, "|" lines included: a call too many fails the
// case just as a missing one does.
struct LifecycleCase {
  const char* name;
  std::function<void(Harness&)> play;
  std::vector<std::string> expected;
};

class LifecycleOrder : public testing::TestWithParam<LifecycleCase> {
 protected:
  void SetUp() override { journal.clear(); }
};

// The comparison runs while h still lives, so callbacks from the harness's own teardown stay out
// of it. An OnDestroy in an expected list must have come from the scenario itself.
TEST_P(LifecycleOrder, CallsComeInOrder) {
  Harness h;
  GetParam().play(h);
  EXPECT_EQ(journal, GetParam().expected);
}

// Loads scene 1 with objects made before it goes live, as a scene file would.
void loadSceneWith(Harness& h, std::function<void(Scene&)> build) {
  // The builder is stored before the load is asked for, so that it is in place when the new scene
  // is filled.
  h.t.populate = std::move(build);
  h.t.engine.loadScene(1);
}

const LifecycleCase lifecycleCases[] = {
    {"ActiveAtSceneStart",
     [](Harness& h) {
       loadSceneWith(h, [](Scene& s) { s.createObject("A").addComponent<Recorder>(); });
       h.frame();
       h.frame();
       GameObject& a = *h.t.engine.find("A");
       a.setActive(false);
       h.frame();
       // Outside a frame a destroy works at once: OnDestroy is noted after the last "|" with no
       // further frame run. No second OnDisable comes, since the object was already inactive.
       h.t.engine.destroy(a);
     },
     {"A Awake", "A OnEnable", "A Start", "A Update", "|", "A Update", "|", "A OnDisable", "|",
      "A OnDestroy"}},

    {"InactiveAtSceneStartWakesAtFirstActivation",
     [](Harness& h) {
       loadSceneWith(h, [](Scene& s) {
         GameObject& b = s.createObject("B");
         b.addComponent<Recorder>();
         // Switching B off after adding the recorder is early enough, because the scene is not
         // live yet: nothing of B is noted before the first "|".
         b.setActive(false);
       });
       h.frame();
       h.t.engine.find("B")->setActive(true);
       h.frame();
     },
     {"|", "B Awake", "B OnEnable", "B Start", "B Update", "|"}},

    {"DisabledAtSceneStartStartsAtFirstEnabling",
     [](Harness& h) {
       // A disabled component on an active object still gets its Awake; OnEnable and Start wait
       // for setEnabled(true).
       loadSceneWith(
           h, [](Scene& s) { s.createObject("C").addComponent<Recorder>().setEnabled(false); });
       h.frame();
       h.t.engine.find("C")->getComponent<Recorder>()->setEnabled(true);
       h.frame();
       h.frame();
     },
     {"C Awake", "|", "C OnEnable", "C Start", "C Update", "|", "C Update", "|"}},

    {"AddedDuringUpdateWakesAtOnceAndStartsNextFrame",
     [](Harness& h) {
       GameObject* d = &h.t.make("D");
       // The flag lives inside the mutable lambda and lasts from one update to the next, so the
       // recorder is added once. Awake and OnEnable run inside addComponent, before "added" is
       // noted, while Start waits for the second frame.
       h.t.make("Host").addComponent<Script>().onUpdate = [d, added = false]() mutable {
         if (added) return;
         added = true;
         d->addComponent<Recorder>();
         note("added");
       };
       h.frame();
       h.frame();
     },
     {"D Awake", "D OnEnable", "added", "|", "D Start", "D Update", "|"}},

    {"ObjectDestroyedDuringUpdateGoesAtTheEndOfThatFrame",
     [](Harness& h) {
       GameObject& v = h.t.make("V");
       v.addComponent<Recorder>();
       GameObject& child = h.t.make("VChild", &v);
       child.addComponent<Recorder>();
       // Handles are taken before the destroy, because the references v and child dangle once that
       // frame has ended.
       Handle<GameObject> victim(&v), victimChild(&child);
       Handle<Component> recorder(v.getComponent<Recorder>());
       // The lambda keeps its own copy of the handle. In the second frame it reads empty, so
       // Killer does nothing and that frame adds just a "|". The callbacks go in passes: both
       // OnDisable calls come before the first OnDestroy.
       h.t.make("Killer").addComponent<Script>().onUpdate = [&h, victim] {
         if (!victim) return;
         h.t.engine.destroy(*victim);
         note("Killer destroys V");
       };
       h.frame();
       h.gone("V", !victim);
       h.gone("VChild", !victimChild);
       h.gone("V's Recorder", !recorder);
       h.frame();
     },
     {"V Awake", "V OnEnable", "VChild Awake", "VChild OnEnable", "V Start", "VChild Start",
      "V Update", "VChild Update", "Killer destroys V", "V OnDisable", "VChild OnDisable",
      "V OnDestroy", "VChild OnDestroy", "|", "V gone", "VChild gone", "V's Recorder gone", "|"}},

    {"ComponentDestroyedDuringUpdateGoesAtTheEndOfThatFrame",
     [](Harness& h) {
       GameObject& v = h.t.make("V");
       // The component alone is the target here: its handle empties while the object's handle
       // still reads V.
       Handle<Component> recorder(&v.addComponent<Recorder>());
       Handle<GameObject> object(&v);
       h.t.make("Killer").addComponent<Script>().onUpdate = [&h, recorder] {
         if (!recorder) return;
         h.t.engine.destroy(*recorder);
         note("Killer destroys V's Recorder");
       };
       h.frame();
       h.gone("V's Recorder", !recorder);
       h.gone("V", !object);
       h.frame();
     },
     {"V Awake", "V OnEnable", "V Start", "V Update", "Killer destroys V's Recorder", "V OnDisable",
      "V OnDestroy", "|", "V's Recorder gone", "V alive", "|"}},

    {"ParentDeactivationDisablesChildrenAndReactivationDoesNotRestart",
     [](Harness& h) {
       // P holds C and C holds G, so one setActive on P must reach two levels down, parents first.
       // Coming back gives OnEnable and Update, but no second Awake or Start.
       GameObject& p = h.t.make("P");
       p.addComponent<Recorder>();
       GameObject& c = h.t.make("C", &p);
       c.addComponent<Recorder>();
       h.t.make("G", &c).addComponent<Recorder>();
       GameObject& off = h.t.make("Off", &p);
       off.setActive(false);
       off.addComponent<Recorder>();  // stays asleep: its own flag is off
       h.frame();
       p.setActive(false);
       h.frame();
       p.setActive(true);
       h.frame();
     },
     {"P Awake",    "P OnEnable",  "C Awake",     "C OnEnable",  "G Awake",  "G OnEnable",
      "P Start",    "C Start",     "G Start",     "P Update",    "C Update", "G Update",
      "|",          "P OnDisable", "C OnDisable", "G OnDisable", "|",        "P OnEnable",
      "C OnEnable", "G OnEnable",  "P Update",    "C Update",    "G Update", "|"}},

    // What the frame updates is listed once and kept while the hierarchy stays as it was: the
    // changes below must each be seen by the next update.
    {"SiblingsReorderedUpdateInTheirNewOrder",
     [](Harness& h) {
       h.t.make("A").addComponent<Recorder>();
       GameObject& b = h.t.make("B");
       b.addComponent<Recorder>();
       h.frame();
       // The move itself notes no callback; the second frame simply updates B before A.
       b.transform().setAsFirstSibling();
       h.frame();
     },
     {"A Awake", "A OnEnable", "B Awake", "B OnEnable", "A Start", "B Start", "A Update",
      "B Update", "|", "B Update", "A Update", "|"}},

    {"DisabledByAnEarlierUpdateMissesItsUpdateThatFrame",
     [](Harness& h) {
       // Captured by reference so that it can be filled after the first frame, when Switch already
       // exists. Later thus follows Switch in update order: it starts, Switch's update disables
       // it, and its own Update is skipped in that same frame.
       Handle<Component> later;
       h.t.make("Switch").addComponent<Script>().onUpdate = [&later] {
         if (later && later->enabled()) later->setEnabled(false);
       };
       h.frame();
       later = &h.t.make("Later").addComponent<Recorder>();
       h.frame();
       h.frame();
     },
     {"|", "Later Awake", "Later OnEnable", "Later Start", "Later OnDisable", "|", "|"}},

    {"MovedUnderAHiddenParentStopsUpdating",
     [](Harness& h) {
       GameObject& hidden = h.t.make("Hidden");
       hidden.setActive(false);
       GameObject& c = h.t.make("C");
       c.addComponent<Recorder>();
       h.frame();
       // Moving under an inactive parent counts as a deactivation, though C's own flag is never
       // touched. Returning to the root enables it again without a second Start.
       c.transform().setParent(&hidden.transform());
       h.frame();
       c.transform().setParent(nullptr);
       h.frame();
     },
     {"C Awake", "C OnEnable", "C Start", "C Update", "|", "C OnDisable", "|", "C OnEnable",
      "C Update", "|"}},

    {"WithoutAnUpdateOfItsOwnItStillStartsOnce",
     [](Harness& h) {
       // Two frames let S start and drop out of the updates; R and Later then show that newcomers
       // are still picked up. Later's Start comes before R's Update because pending starts run
       // ahead of the frame's updates.
       h.t.make("S").addComponent<StartsOnly>();
       h.frame();
       h.frame();
       h.t.make("R").addComponent<Recorder>();
       h.t.make("Later").addComponent<StartsOnly>();
       h.frame();
       h.frame();
     },
     {"S Start", "|", "|", "R Awake", "R OnEnable", "R Start", "Later Start", "R Update", "|",
      "R Update", "|"}},
};

// gtest makes the case name part of the test's name, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Lifecycle, LifecycleOrder, testing::ValuesIn(lifecycleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A destroy asked for inside OnDestroy (a parent taking its helper object along) must work in
// every place objects die: a frame, a direct destroy, a scene load, the engine shutting down.
struct ChainCase {
  const char* name;
  // Takes the owning pointer by reference, so that a case can reset it and end the engine.
  std::function<void(std::unique_ptr<TestEngine>&, GameObject& parent)> killParent;
};

class LifecycleChain : public testing::TestWithParam<ChainCase> {
 protected:
  void SetUp() override { journal.clear(); }
};

// Helper can die in two ways, as Parent's child and as the target of Parent's OnDestroy, yet its
// own OnDestroy must run once. It takes Other along in turn, so the chain runs Parent, Helper,
// Other.
TEST_P(LifecycleChain, DestroyInsideOnDestroyRunsOnceAndNeverCrashes) {
  auto t = std::make_unique<TestEngine>();
  GameObject& parent = t->make("Parent");
  GameObject& helper = t->make("Helper", &parent);
  GameObject& other = t->make("Other");
  parent.addComponent<DestroysOtherOnDestroy>().other = &helper;
  helper.addComponent<Recorder>();
  // A second chain across roots: the helper's recorder sits beside a root destroyed from it.
  helper.addComponent<DestroysOtherOnDestroy>().other = &other;
  other.addComponent<Recorder>();
  t->frames(1);
  // Drops the lines of the first frame, so that the counts below cover just what the kill causes.
  journal.clear();

  GetParam().killParent(t, parent);
  // Some cases only plant a script that acts in its Update, so a frame must follow. After the
  // shutdown case t is null and there is no engine left to run.
  if (t) t->frames(1);

  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Helper OnDestroy"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Other OnDestroy"), 1);
}

const ChainCase chainCases[] = {
    {"DuringAFrame",
     [](auto& t, GameObject& parent) {
       Handle<GameObject> p(&parent);
       // The type of t is deduced, so the template keyword is needed for the call to parse. The
       // handle is copied because the script outlives this function's locals, while t refers to
       // the test's own pointer.
       t->make("Killer").template addComponent<Script>().onUpdate = [&t, p] {
         if (p) t->engine.destroy(*p);
       };
     }},
    {"OutsideAFrame", [](auto& t, GameObject& parent) { t->engine.destroy(parent); }},
    {"AtASceneLoadOutsideAFrame", [](auto& t, GameObject&) { t->engine.loadScene(1); }},
    {"AtASceneLoadDuringAFrame",
     [](auto& t, GameObject&) {
       // Loads only while scene 0 is current, so an update after the load does not ask for it
       // again.
       t->make("Loader").template addComponent<Script>().onUpdate = [&t] {
         if (t->engine.currentSceneIndex() == 0) t->engine.loadScene(1);
       };
     }},
    {"AtShutdown", [](auto& t, GameObject&) { t.reset(); }},
};

INSTANTIATE_TEST_SUITE_P(Lifecycle, LifecycleChain, testing::ValuesIn(chainCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fz
