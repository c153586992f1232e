/*
 * Builds a complete headless game for a test and drives it frame by frame. Pointer and back
 * actions are turned into lines of the script language and go through run(), which hands a
 * ScriptRunner the hooks that let it run frames and map world points to the screen. Time passes in
 * frame(), with the length of each step supplied by the backend, and the waiting methods add up
 * unscaled time. Results are read back from the engine's trace and from objects found by name.
 */
#include "support/GameHarness.h"

#include <algorithm>
#include <sstream>

#include "app/EngineSetup.h"
#include "app/ScriptRunner.h"
#include "platform/core/Backend.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/KeyValueStore.h"
#include "platform/systems/Camera.h"

namespace testing_support {

// The order matters: statics are reset before the engine is configured, the content folder is set
// before the loader reads it, and the start scene is loaded last, when preferences, systems and
// the scene source are in place.
GameHarness::GameHarness(int startScene, fizzy::Options options) {
  fz::resetAllStatics();
  // Overrides whatever the caller's options say.
  options.headless = true;
  fizzy::configureEngine(engine, options);
  engine.log().setStream(nullptr);
  engine.trace().setEcho(nullptr);
  engine.trace().setKeepLines(true);  // the tests read what happened
  // A test may bring a content folder of its own (a scene made for that test).
  engine.setContentDir(options.contentDir.empty() ? FIZZY_BUILD_CONTENT_DIR : options.contentDir);
  // Opened in the harness's own temporary folder, so progress saved by one test does not reach
  // another.
  auto store = std::make_unique<fz::KeyValueStore>(engine.log(), engine.trace());
  store->open(data.path());
  engine.setPrefs(std::move(store));
  loader_ = std::make_unique<fz::SceneLoader>(engine.contentDir());
  fizzy::installContentChecks(*loader_);
  std::string why;
  backend_ = fizzy::makeBackend(engine, options, why);
  fizzy::installSystems(engine, options);
  engine.setSceneSource(loader_->source());
  engine.loadScene(startScene);
}

// Defined here because the header only forward-declares Backend and SceneLoader, and the
// unique_ptr members need the complete types to delete them.
GameHarness::~GameHarness() = default;

void GameHarness::frame() {
  engine.runFrame(backend_->nextFrameSeconds());
  backend_->present(engine);
}

// The hooks capture `this`, so they must not be used after the harness is gone.
fizzy::ScriptRunner::Hooks GameHarness::hooks() {
  fizzy::ScriptRunner::Hooks hooks;
  hooks.frame = [this] { frame(); };
  hooks.worldToScreen = [this](fz::Vec2 world) {
    return engine.service<fz::Camera>().worldToScreen(world);
  };
  hooks.screenshot = [this](const std::string& name, std::string& why) {
    return backend_->savePicture(engine, name + ".png", why);
  };
  return hooks;
}

// Each call makes a new runner and replaces error_, so error() tells of the latest run. A press
// and its release may come in separate calls.
bool GameHarness::run(const std::string& scriptLines) {
  fizzy::ScriptRunner runner(engine, hooks());
  const bool ok = runner.run(scriptLines, "test");
  error_ = runner.error();
  return ok;
}

// Quotes keep a name with spaces, such as Baking soda, together as one argument.
static std::string quoted(const std::string& name) {
  return "\"" + name + "\"";
}

bool GameHarness::drag(const std::string& item, const std::string& target) {
  return run("drag " + quoted(item) + " " + quoted(target));
}
bool GameHarness::click(const std::string& name) {
  return run("click " + quoted(name));
}
bool GameHarness::press(const std::string& name) {
  return run("press " + quoted(name));
}
bool GameHarness::moveTo(const std::string& name) {
  return run("move " + quoted(name));
}
bool GameHarness::release() {
  return run("release");
}
// Drops z: "move" with (1.5, -2, 0) gives the line "move 1.5 -2".
static std::string worldPointLine(const char* verb, fz::Vec3 at) {
  std::ostringstream line;
  line << verb << " " << at.x << " " << at.y;
  return line.str();
}

// Sends a point and not a name, so whatever lies on top there receives the press.
bool GameHarness::pressAt(const std::string& name) {
  fz::GameObject* object = find(name);
  if (!object) {
    error_ = "no \"" + name + "\" in the scene";
    return false;
  }
  return run(worldPointLine("press", object->transform().position()));
}

bool GameHarness::tapAt(const std::string& name) {
  return pressAt(name) && release();
}

bool GameHarness::dragAt(const std::string& item, const std::string& target) {
  // Looked up before the press, so a missing target fails without leaving the pointer down.
  fz::GameObject* onto = find(target);
  if (!onto) {
    error_ = "no \"" + target + "\" in the scene";
    return false;
  }
  const fz::Vec3 to = onto->transform().position();
  if (!pressAt(item)) return false;
  const fz::Vec3 from = find(item)->transform().position();
  constexpr int kSteps = 10;
  // Starts at 1 because the press already stands at `from`; the last step has t = 1 and lands on
  // the target. For a way of 5 units the pointer moves 0.5 at a time.
  for (int step = 1; step <= kSteps; ++step) {
    const float t = static_cast<float>(step) / kSteps;
    if (!run(worldPointLine("move", from + (to - from) * t))) return false;
  }
  return release();
}

// Tests the object's position, not its extent, against fixed bounds around the world origin, edges
// included; a missing object counts as off screen.
bool GameHarness::onScreen(const std::string& name) const {
  const fz::GameObject* object = find(name);
  if (!object) return false;
  const fz::Vec3 at = object->transform().position();
  return at.x >= -9.6f && at.x <= 9.6f && at.y >= -5.4f && at.y <= 5.4f;
}

bool GameHarness::back() {
  return run("back");
}

void GameHarness::frames(int n) {
  for (int i = 0; i < n && !engine.stopped(); ++i) frame();
}

void GameHarness::advance(double seconds) {
  double ran = 0;
  // The small tolerance absorbs rounding: sixty frames of 1/60 s may sum to just under 1, which
  // would otherwise cost an extra frame. Unscaled time lets the loop end even when the game is
  // paused.
  while (ran + 1e-9 < seconds && !engine.stopped()) {
    frame();
    ran += engine.time().unscaledDeltaTime;
  }
}

// Returns at once, without a frame, if the scene is already current.
bool GameHarness::waitForScene(int index, double patience) {
  double ran = 0;
  while (engine.currentSceneIndex() != index && ran < patience && !engine.stopped()) {
    frame();
    ran += engine.time().unscaledDeltaTime;
  }
  return engine.currentSceneIndex() == index;
}

fz::GameObject* GameHarness::find(const std::string& nameOrPath) const {
  return engine.find(nameOrPath, true);
}

bool GameHarness::traced(const std::string& event) const {
  for (const auto& e : events())
    if (e == event) return true;
  return false;
}

int GameHarness::timesTraced(const std::string& event) const {
  // Kept in a variable because events() returns a new vector each time, and begin and end must
  // come from the same one.
  const auto all = events();
  return static_cast<int>(std::count(all.begin(), all.end(), event));
}

// rfind with position 0 can match only at the start of the event, so a prefix found further in
// does not count.
std::vector<std::string> GameHarness::eventsStartingWith(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& e : events())
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

bool GameHarness::picture(const std::string& pngPath) {
  std::string why;
  return backend_->savePicture(engine, pngPath, why);
}

}  // namespace testing_support
