#include "interaction/StepModelScene.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "audio/AudioManager.h"
#include "interaction/ItemActions.h"
#include "interaction/StepActions.h"
#include "interaction/StepRows.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nodes/Collider2D.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/nodes/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Chain.h"
#include "platform/tween/Tween.h"

namespace steptest {

using namespace fizzy;

FZ_REGISTER(StepTestManager) {
  t.base<ExperimentManager>()
      .field("Spoon", &StepTestManager::Spoon)
      .field("Salt", &StepTestManager::Salt)
      .field("Indicator", &StepTestManager::Indicator)
      .field("next", &StepTestManager::next)
      .field("FireWorks", &StepTestManager::FireWorks)
      .field("Counter", &StepTestManager::Counter);
}

FZ_REGISTER(StepTestCollision) {
  t.field("manager", &StepTestCollision::manager);
}

// Every handler runs it; both runs move the spoon to the same place and play the same voice.
void StepTestCollision::Start() {
  StepTestManager* m = manager.get();
  fz::chain(*this)
      .link([] { playSound("in"); }, fz::localMoveX(m->Spoon, kSpoonSlideInX, 1.0f))  // 0.a
      .link([m] { show(m->Indicator); })                                              // 0.b
      .run();
}

StepRow<StepTestCollision>::Condition counterIs(int value) {
  return [value](StepTestCollision& h) { return h.manager->Counter == value; };
}

void StepTestCollision::OnTriggerEnter2D(fz::Collider2D& other) {
  // clang-format off
  static const StepRows<StepTestCollision> rows = {
      // item   target            flag     (extra)  then
      {"Spoon", "Jar",            usable,           &StepTestCollision::spoonIntoJar},
      {"Spoon", "Jar",            anyFlag,          &StepTestCollision::noteSpoonAtJar},
      {"Salt",  contains("Bow"),  usable,           &StepTestCollision::saltIntoBowl},
      {"Lid",   "Bowl",           anyFlag,          &StepTestCollision::lidOff},
      {"Stone", "Jar",            usable,  counterIs(1), &StepTestCollision::stoneIntoJar},
  };
  // clang-format on
  rows.dispatch(*this, other);
}

void StepTestCollision::spoonIntoJar(Contact c) {
  StepTestManager* m = manager.get();
  hide(m->Indicator);
  playSound("Clicked");
  takeOut(c, ClearFlag | RemoveIdle | DisableShape);
  fz::chain(*this)
      // 1.a: onto the jar
      .link(fz::moveTo(c.item(), {kSpoonAtJar[0], kSpoonAtJar[1], 0}, 0.7f))
      // 1.b: tip it
      .link([] { playSound("asset move"); }, fz::localRotate(c.item(), {0, 0, -65}, 0.7f))
      // 1.c: the spoon lies on the jar with its shape back on; the salt slides in
      .link(
          [=] {
            enableShape(c.item());
            playSound("in");
          },
          fz::localMoveX(m->Salt, -3, 1.0f))
      // 1.d
      .link([=] { arm(m->Indicator, m->Salt); })
      .run();
}

void StepTestCollision::noteSpoonAtJar(Contact) {
  engine().log().info("spoon at the jar");
}

void StepTestCollision::saltIntoBowl(Contact c) {
  StepTestManager* m = manager.get();
  hide(m->Indicator);
  playSound("Clicked");
  takeOut(c, ClearFlag | DisableShape);
  fz::chain(*this)
      // 3.a, 3.b
      .link(fz::moveTo(c.item(), {kSaltInBowl[0], kSaltInBowl[1], 0}, 0.5f))
      .link(fz::scale(c.item(), 0.5f, 0.3f))
      // 3.c: the end
      .link([=] {
        hide(c.item());
        theEnd(m->FireWorks, m->next);
      })
      .run();
}

// The lid rides on the salt and touches the bowl in the same frame as the salt.
void StepTestCollision::lidOff(Contact c) {
  if (fz::GameObject* lid = c.item()) lid->transform().setParent(nullptr);
  takeOut(c, DisableShape);
  fz::chain(*this)
      .link(fz::moveTo(c.item(), {kLidAside[0], kLidAside[1], 0}, 0.5f))  // 4.a
      .link(fz::scale(c.item(), 0.5f, 0.3f))                              // 4.b
      .link([=] { hide(c.item()); })                                      // 4.c
      .run();
}

void StepTestCollision::stoneIntoJar(Contact c) {
  takeOut(c, ClearFlag);
  engine().log().info("stone in the jar");
}

namespace {

// The build's content, linked piece by piece, with the test scene as scene 3.
class StepContent {
 public:
  StepContent() {
    namespace fs = std::filesystem;
    const fs::path build = FIZZY_BUILD_CONTENT_DIR;
    const fs::path root = dir.path();
    for (const auto& entry : fs::directory_iterator(build))
      if (entry.path().filename() != "scenes")
        fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    fs::create_directory(root / "scenes");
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
  static const StepContent content;
  fizzy::Options options;
  options.contentDir = content.dir.path();
  auto game = std::make_unique<testing_support::GameHarness>(fizzy::scenes::kBalloon, options);
  game->frames(1);
  return game;
}

void StepSceneTest::SetUp() {
  game = startStepScene();
  std::string errors;
  for (const auto& e : game->engine.fatalErrors()) errors += e + "\n";
  ASSERT_TRUE(errors.empty()) << errors;
  ASSERT_EQ(game->scene(), fizzy::scenes::kBalloon);
}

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
  return shape && shape->enabled();
}

std::vector<std::string> StepSceneTest::layers(const std::string& name) const {
  std::vector<std::string> out;
  for (const fz::SpriteRenderer* s : object(name).getComponentsInChildren<fz::SpriteRenderer>())
    out.push_back(s->sortingLayerName);
  return out;
}

void StepSceneTest::pressAt(fz::Vec2 world) {
  object("Grip").transform().setPosition({world.x, world.y, 0});
  ASSERT_TRUE(game->press("Grip")) << game->error();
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
