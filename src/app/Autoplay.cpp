#include "app/Autoplay.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "flow/SceneIndex.h"
#include "platform/core/Engine.h"

namespace fizzy {

namespace {
bool isExperiment(int index) {
  return index >= scenes::kBalloon && index <= scenes::kVolcano;
}
}  // namespace

Autoplay::Autoplay(fz::Engine& engine, fz::ScriptRunner::Hooks hooks, Milestone milestone)
    : engine_(engine), hooks_(std::move(hooks)), milestone_(std::move(milestone)) {
  // A scene's last picture is taken as it is about to go, so it shows how the scene ended
  // (the script's last line usually presses the button that leaves it).
  std::weak_ptr<bool> running = running_;
  engine_.addSceneUnloadHook([this, running](fz::Scene& scene) {
    if (running.expired() || scene.buildIndex() < 0) return;
    this->milestone("scene" + std::to_string(scene.buildIndex()) + "-end");
  });
}

Autoplay::~Autoplay() = default;

bool Autoplay::milestone(const std::string& name) {
  if (!milestone_) return true;
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%03d-", ++pictures_);
  std::string why;
  if (milestone_(prefix + name, why)) return true;
  error_ = "autoplay: picture " + name + ": " + why;
  return false;
}

bool Autoplay::run() {
  const int start = engine_.currentSceneIndex();
  // From an experiment the run ends back at the carousel; from anywhere else it ends there too,
  // once the matching game after walking water has been played.
  bool playedLastScene = false;
  while (!engine_.stopped()) {
    const int index = engine_.currentSceneIndex();
    if (!milestone("scene" + std::to_string(index) + "-arrival")) return false;
    if (playedLastScene && index == scenes::kSelection) return true;
    if (!playScene(index)) return false;
    if (engine_.stopped()) break;
    if (!error_.empty()) return false;
    if (isExperiment(start) ? index == start : index == scenes::kAfterWalkingWater)
      playedLastScene = true;
    if (!waitForSceneChange(index) || !error_.empty()) return false;
  }
  if (!engine_.fatalErrors().empty()) {
    error_ = "autoplay: the game stopped: " + engine_.fatalErrors().front();
    return false;
  }
  return true;
}

bool Autoplay::playScene(int index) {
  const auto file = engine_.contentDir() / "autoplay" / (std::to_string(index) + ".txt");
  std::ifstream in(file);
  if (!in) {
    error_ = "autoplay: there is no script for scene " + std::to_string(index) + " (" +
             file.string() + ")";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  fz::ScriptRunner runner(engine_, hooks_);
  if (runner.run(text.str(), "autoplay/" + file.filename().string())) return true;
  error_ = runner.error();
  return false;
}

bool Autoplay::waitForSceneChange(int from) {
  double waited = 0;
  while (engine_.currentSceneIndex() == from && !engine_.stopped()) {
    if (waited > 30.0) {
      error_ = "autoplay: scene " + std::to_string(from) +
               " was played to its end, but no other scene arrived within 30 s";
      return false;
    }
    hooks_.frame();
    waited += engine_.time().unscaledDeltaTime;
  }
  return true;
}

}  // namespace fizzy
