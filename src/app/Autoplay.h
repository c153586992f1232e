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

// Plays on from the current scene by the scripts in content/autoplay/<index>.txt: from an
// experiment, that experiment to its end and back to the carousel; from the menu, the loading
// scene or the carousel, the whole game in unlock order and the matching game of scene 9, back
// to the carousel; from scene 9, the matching game and back to the carousel.
class Autoplay {
 public:
  using Milestone = std::function<bool(const std::string& name, std::string& error)>;
  Autoplay(fz::Engine& engine, fz::ScriptRunner::Hooks hooks, Milestone milestone);
  ~Autoplay();

  bool run();
  const std::string& error() const { return error_; }

 private:
  bool playScene(int index);
  bool waitForSceneChange(int from);
  bool milestone(const std::string& name);

  fz::Engine& engine_;
  fz::ScriptRunner::Hooks hooks_;
  Milestone milestone_;
  std::string error_;
  int pictures_ = 0;
  // The engine keeps its hooks; this tells the end-of-scene hook whether autoplay still runs.
  std::shared_ptr<bool> running_ = std::make_shared<bool>(true);
};

}  // namespace fizzy
