#include "app/Autoplay.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "flow/ExperimentCatalogue.h"
#include "flow/SceneIndex.h"
#include "platform/core/Engine.h"

namespace fizzy {

namespace {

std::string quoted(const std::string& name) {
  return "\"" + name + "\"";
}

// The carousel: play the experiment opened last. Panel 0 rises into view in 1 s and every slide
// takes 0.5 s: slide to the far end, then come back one card at a time and press each card on
// the way. A locked card takes no press, so the first card that plays is the newest open one
// (the first experiment on a fresh store).
std::string carouselScript(const ExperimentCatalogue& catalogue) {
  const auto& rows = catalogue.inUnlockOrder();
  if (rows.empty()) return {};
  std::string script = "wait 1.2\n";
  for (std::size_t k = 1; k < rows.size(); ++k) script += "click next\nwait 0.7\n";
  script += "click " + quoted(rows.back().card) + "\n";
  for (std::size_t k = rows.size() - 1; k-- > 0;)
    script += "click-if-active previous\nwait 0.7\nclick-if-active " + quoted(rows[k].card) + "\n";
  return script;
}

}  // namespace

Autoplay::Autoplay(fz::Engine& engine, ScriptRunner::Hooks hooks, Milestone milestone)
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
  const int last = lastScene(start);
  bool playedLastScene = false;
  while (!engine_.stopped()) {
    const int index = engine_.currentSceneIndex();
    if (!milestone("scene" + std::to_string(index) + "-arrival")) return false;
    if (playedLastScene && index == scenes::kSelection) return true;
    if (!playScene(index)) return false;
    if (engine_.stopped()) break;
    if (!error_.empty()) return false;
    if (index == last) playedLastScene = true;
    if (!waitForSceneChange(index) || !error_.empty()) return false;
  }
  if (!engine_.fatalErrors().empty()) {
    error_ = "autoplay: the game stopped: " + engine_.fatalErrors().front();
    return false;
  }
  return true;
}

// The run ends back at the carousel once this scene has been played: the experiment it started
// in, or else the scene the catalogue's last experiment leads to (the experiment itself when
// that is the carousel).
int Autoplay::lastScene(int start) const {
  const auto& catalogue = engine_.service<ExperimentCatalogue>();
  if (catalogue.isExperiment(start) || catalogue.inUnlockOrder().empty()) return start;
  const CataloguedExperiment& final = catalogue.inUnlockOrder().back();
  return final.then == scenes::kSelection ? final.scene : final.then;
}

std::string Autoplay::scriptOf(int index, std::string& label) {
  const auto& catalogue = engine_.service<ExperimentCatalogue>();
  if (index == scenes::kSelection) {
    label = "autoplay (the carousel, from " + std::string(ExperimentCatalogue::kFile) + ")";
    return carouselScript(catalogue);
  }
  const CataloguedExperiment* experiment = catalogue.byScene(index);
  const std::string name =
      experiment ? experiment->autoplay : "autoplay/" + std::to_string(index) + ".txt";
  label = name;
  std::ifstream in(engine_.contentDir() / name);
  if (!in) {
    error_ = "autoplay: there is no script for scene " + std::to_string(index) + " (" +
             (engine_.contentDir() / name).string() + ")";
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Autoplay::playScene(int index) {
  std::string label;
  const std::string script = scriptOf(index, label);
  if (!error_.empty()) return false;
  if (script.empty()) {
    error_ = "autoplay: " + label + " has nothing to play";
    return false;
  }
  ScriptRunner runner(engine_, hooks_);
  if (runner.run(script, label)) return true;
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
