#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ScriptRunner.h"

namespace fz {
class Engine;
}

namespace fizzy {

// Plays on from the current scene by the scripts of content/autoplay/: from an experiment, that
// experiment to its end and back to the carousel; from anywhere else, every experiment of the
// catalogue in unlock order (and the scene the last one leads to, the matching game of scene 9),
// back to the carousel. An experiment plays by its catalogue row's script, any other scene by
// autoplay/<index>.txt, and the carousel by a script made from the catalogue: it presses the
// newest card that plays, as a child finds it.
//
// A run that goes round in circles (a progress rule that never opens the next card, an
// experiment that leads back to itself) fails once it has played three times the scenes a good
// run plays, or a generous game time for them, naming the scene it is at and what it played.
class Autoplay {
 public:
  using Milestone = std::function<bool(const std::string& name, std::string& error)>;
  Autoplay(fz::Engine& engine, ScriptRunner::Hooks hooks, Milestone milestone);
  ~Autoplay();

  bool run();
  const std::string& error() const { return error_; }

 private:
  bool playScene(int index);
  std::string scriptOf(int index, std::string& label);
  int lastScene(int start) const;
  bool withinBudget(int index);
  bool waitForSceneChange(int from);
  bool milestone(const std::string& name);

  fz::Engine& engine_;
  ScriptRunner::Hooks hooks_;
  Milestone milestone_;
  std::string error_;
  int pictures_ = 0;
  // How many scene arrivals, and how much game time, the run may take before it gives up.
  int sceneBudget_ = 0;
  double secondsBudget_ = 0;
  double startedAt_ = 0;                     // unscaled game time
  std::vector<std::pair<int, int>> played_;  // scene, times played, in the order first played
  // The engine keeps its hooks; this tells the end-of-scene hook whether autoplay still runs.
  std::shared_ptr<bool> running_ = std::make_shared<bool>(true);
};

}  // namespace fizzy
