#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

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
  bool waitForSceneChange(int from);
  bool milestone(const std::string& name);

  fz::Engine& engine_;
  ScriptRunner::Hooks hooks_;
  Milestone milestone_;
  std::string error_;
  int pictures_ = 0;
  // The engine keeps its hooks; this tells the end-of-scene hook whether autoplay still runs.
  std::shared_ptr<bool> running_ = std::make_shared<bool>(true);
};

}  // namespace fizzy
