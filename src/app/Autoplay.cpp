#include "app/Autoplay.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "flow/ExperimentCatalogue.h"
#include "flow/SceneIndex.h"
#include "platform/core/Engine.h"

namespace fizzy {

namespace {

// What a good run plays for each experiment: the carousel, the loading scene, the experiment and
// the loading scene back; and besides them at most the start scene, the scene the last
// experiment leads to, its loading scene and the carousel at the end (the whole game of six
// experiments arrives at 28 scenes in 476 s of game time, 17 s a scene, 110 s at the longest).
// A run may play three times as many scenes, and 50 s of game time for each of those (70
// minutes for the whole game).
constexpr int kScenesPerExperiment = 4;
constexpr int kScenesBesides = 4;
constexpr int kBudgetTimes = 3;
constexpr double kSecondsPerScene = 50.0;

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
  const auto& catalogue = engine_.service<ExperimentCatalogue>();
  const int experiments =
      catalogue.isExperiment(start) ? 1 : static_cast<int>(catalogue.inUnlockOrder().size());
  sceneBudget_ = kBudgetTimes * (kScenesPerExperiment * experiments + kScenesBesides);
  secondsBudget_ = sceneBudget_ * kSecondsPerScene;
  startedAt_ = engine_.time().unscaledTime;
  bool playedLastScene = false;
  while (!engine_.stopped()) {
    const int index = engine_.currentSceneIndex();
    if (!milestone("scene" + std::to_string(index) + "-arrival")) return false;
    if (playedLastScene && index == scenes::kSelection) return true;
    if (!withinBudget(index) || !playScene(index)) return false;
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

// Counts the scene about to be played against the budget; false, with the error naming where the
// run is and what it played, once the run has outgrown it.
bool Autoplay::withinBudget(int index) {
  int arrivals = 0;
  for (const auto& [scene, times] : played_) arrivals += times;
  const double seconds = engine_.time().unscaledTime - startedAt_;
  if (arrivals < sceneBudget_ && seconds <= secondsBudget_) {
    auto same = std::find_if(played_.begin(), played_.end(),
                             [index](const auto& entry) { return entry.first == index; });
    if (same == played_.end())
      played_.emplace_back(index, 1);
    else
      ++same->second;
    return true;
  }
  std::ostringstream why;
  why << "autoplay: the game has not come to its end after " << arrivals << " scenes in " << seconds
      << " s of game time (a good run plays at most " << sceneBudget_ / kBudgetTimes
      << "; this one may play " << sceneBudget_ << " in " << secondsBudget_
      << " s): it is at scene " << index << ", having played";
  const char* separator = " ";
  for (const auto& [scene, times] : played_) {
    why << separator << "scene " << scene << " "
        << (times == 1 ? "once" : std::to_string(times) + " times");
    separator = ", ";
  }
  error_ = why.str();
  return false;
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
