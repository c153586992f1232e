/*
 * Supplies a small playable experiment and the fixture that drives it in tests. The rows table
 * maps each contact of an item with a target to a method, which takes the item out of play and
 * queues a chain of moves; the chain runs on over later frames. The spoon's chain brings in the
 * salt, and the salt's chain ends the experiment. To run it, a temporary content folder puts this
 * scene in the balloon's place, and the fixture starts a headless game on it and acts through
 * script lines.
 */
#include "interaction/StepModelScene.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "audio/AudioManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nodes/Collider2D.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/nodes/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Chain.h"
#include "platform/tween/Tween.h"
#include "support/ShippedScenes.h"

namespace steptest {

using namespace fizzy;

FZ_REGISTER(StepTestManager) {
  t.base<ExperimentManager>()
      .field("Spoon", &StepTestManager::Spoon, fz::required)
      .field("Salt", &StepTestManager::Salt, fz::required)
      .field("Indicator", &StepTestManager::Indicator, fz::required)
      .field("next", &StepTestManager::next, fz::required)
      .field("FireWorks", &StepTestManager::FireWorks, fz::required)
      .field("Counter", &StepTestManager::Counter);
}

FZ_REGISTER(StepTestCollision) {
  registerStepHandler(t);
}

// The jar's and the bowl's handlers both start; the scene's first runs this, once.
void StepTestCollision::startUp() {
  // The steps run after this method has returned, so they capture their own copy of the handle.
  const fz::Handle<StepTestManager> m = manager;
  chain()
      .then(slideIn(m->Spoon, kSpoonSlideInX, 1.0f))  // 0.a
      .link([m] { show(m->Indicator); })              // 0.b
      .run();
}

// clang-format off
const StepTestCollision::Rows StepTestCollision::rows = {
    // item   target            flag     (extra)  then
    {"Spoon", "Jar",            usable,           &StepTestCollision::spoonIntoJar},
    {"Spoon", "Jar",            anyFlag,          &StepTestCollision::noteSpoonAtJar},
    {"Salt",  contains("Bow"),  usable,           &StepTestCollision::saltIntoBowl},
    {"Lid",   "Bowl",           anyFlag,          &StepTestCollision::lidOff},
    {"Stone", "Jar",            usable,  counterIs(1), &StepTestCollision::stoneIntoJar},
};
// clang-format on

void StepTestCollision::spoonIntoJar(Contact c) {
  // ClearFlag makes the row's usable test refuse the spoon from here on. That matters because the
  // chain later turns its shape back on while it lies on the jar, which counts as a new contact.
  const fz::Handle<StepTestManager> m = manager;
  step(c, m->Indicator, ClearFlag | RemoveIdle | DisableShape)
      // 1.a: onto the jar
      .link(fz::moveTo(c.item(), {kSpoonAtJar[0], kSpoonAtJar[1], 0}, 0.7f))
      // 1.b: tip it
      .link([] { playSound("asset move"); }, fz::localRotate(c.item(), {0, 0, -65}, 0.7f))
      // 1.c: the spoon lies on the jar with its shape back on; 1.c, 1.d: the salt slides in
      .link([c] { enableShape(c.item()); })
      .then(slideInAndArm(m->Salt, -3, 1.0f, m->Indicator))
      .run();
}

// Its row accepts any flag, so it runs beside spoonIntoJar on the first contact and again when the
// spoon's shape comes back: two notes in a full step.
void StepTestCollision::noteSpoonAtJar(Contact) {
  engine().log().info("spoon at the jar");
}

void StepTestCollision::saltIntoBowl(Contact c) {
  const fz::Handle<StepTestManager> m = manager;
  step(c, m->Indicator, ClearFlag | DisableShape)
      // 3.a, 3.b
      .link(fz::moveTo(c.item(), {kSaltInBowl[0], kSaltInBowl[1], 0}, 0.5f))
      .link(fz::scale(c.item(), 0.5f, 0.3f))
      // 3.c: the end
      .link([m, c] {
        hide(c.item());
        theEnd(m->FireWorks, m->next);
      })
      .run();
}

// The lid rides on the salt and touches the bowl in the same frame as the salt.
void StepTestCollision::lidOff(Contact c) {
  // Freed first, because the salt's chain halves and hides the salt: a lid still riding on it
  // would shrink to 0.5 x 0.5 = 0.25 and vanish with it.
  if (fz::GameObject* lid = c.item()) lid->transform().setParent(nullptr);
  takeOut(c, DisableShape);
  chain()
      .link(fz::moveTo(c.item(), {kLidAside[0], kLidAside[1], 0}, 0.5f))  // 4.a
      .link(fz::scale(c.item(), 0.5f, 0.3f))                              // 4.b
      .link([c] { hide(c.item()); })                                      // 4.c
      .run();
}

// The stone keeps its trigger shape while its chain moves it: a press on it then must not stop
// the chain.
void StepTestCollision::stoneIntoJar(Contact c) {
  engine().log().info("stone in the jar");
  // The shape stays on, so the cleared flag alone keeps this row from matching again. There is no
  // indicator to hide, hence the null.
  step(c, nullptr, ClearFlag)
      .link(fz::moveTo(c.item(), {kStoneInJar[0], kStoneInJar[1], 0},
                       static_cast<float>(kStoneChainSeconds)))
      .link([c] {
        // Logged only from the chain's last link, so the line proves that the move ran to its end.
        if (fz::GameObject* stone = c.item()) stone->engine().log().info("stone rests in the jar");
      })
      .run();
}

namespace {

// The build's content, linked piece by piece, with the test scene as scene 3.
class StepContent {
 public:
  // The scenes folder is made for real and only its files are linked; linking the folder itself
  // would put the test scene into the build's own content.
  StepContent() {
    namespace fs = std::filesystem;
    const fs::path build = FIZZY_BUILD_CONTENT_DIR;
    const fs::path root = dir.path();
    for (const auto& entry : fs::directory_iterator(build))
      if (entry.path().filename() != "scenes")
        fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    fs::create_directory(root / "scenes");
    // Searching from position 0 makes this a prefix test: "3-x.json" is left out, while
    // "13-x.json" is linked.
    for (const auto& entry : fs::directory_iterator(build / "scenes"))
      if (entry.path().filename().string().rfind("3-", 0) != 0)
        fs::create_symlink(entry.path(), root / "scenes" / entry.path().filename());
    fs::copy_file(fs::path(FIZZY_TEST_DATA_DIR) / "steps" / "scenes" / "3-steps.json",
                  root / "scenes" / "3-steps.json");
  }
  testing_support::TempDir dir{"fizzy-steps"};
};

}  // namespace

std::unique_ptr<testing_support::GameHarness> startStepScene() {
  // Built on the first call and shared by every later game in the process; being static, it
  // outlives the games that read from its folder.
  static const StepContent content;
  fizzy::Options options;
  options.contentDir = content.dir.path();
  auto game = std::make_unique<testing_support::GameHarness>(shipped::kBalloon, options);
  game->frames(1);
  return game;
}

void StepSceneTest::SetUp() {
  game = startStepScene();
  std::string errors;
  // Gathers all the errors first, so that one failure message shows the whole list.
  for (const auto& e : game->engine.fatalErrors()) errors += e + "\n";
  ASSERT_TRUE(errors.empty()) << errors;
  ASSERT_EQ(game->scene(), shipped::kBalloon);
}

// Throws because gtest's ASSERT macros work only in functions returning void; callers get a
// reference they need not check.
fz::GameObject& StepSceneTest::object(const std::string& name) const {
  fz::GameObject* found = game->find(name);
  if (!found) throw std::runtime_error("no object " + name + " in the test scene");
  return *found;
}

fizzy::Drag& StepSceneTest::drag(const std::string& name) const {
  fizzy::Drag* d = object(name).getComponent<fizzy::Drag>();
  if (!d) throw std::runtime_error(name + " has no Drag");
  return *d;
}

fz::Vec3 StepSceneTest::position(const std::string& name) const {
  return object(name).transform().position();
}

bool StepSceneTest::shapeOn(const std::string& name) const {
  const fz::Collider2D* shape = object(name).getComponent<fz::Collider2D>();
  // An object without a collider counts as off, just like one whose collider is disabled.
  return shape && shape->enabled();
}

std::vector<std::string> StepSceneTest::layers(const std::string& name) const {
  std::vector<std::string> out;
  for (const fz::SpriteRenderer* s : object(name).getComponentsInChildren<fz::SpriteRenderer>())
    out.push_back(s->sortingLayerName);
  return out;
}

// A point {1.5, -2} becomes the line "press 1.5 -2". A failed ASSERT leaves only this helper, so a
// test that must stop there wraps the call in ASSERT_NO_FATAL_FAILURE.
void StepSceneTest::pressAt(fz::Vec2 world) {
  std::ostringstream line;
  line << "press " << world.x << " " << world.y;
  ASSERT_TRUE(game->run(line.str())) << game->error();
}

void StepSceneTest::moveTo(fz::Vec2 world) {
  std::ostringstream line;
  line << "move " << world.x << " " << world.y;
  ASSERT_TRUE(game->run(line.str())) << game->error();
}

void StepSceneTest::release() {
  ASSERT_TRUE(game->release()) << game->error();
}

}  // namespace steptest
