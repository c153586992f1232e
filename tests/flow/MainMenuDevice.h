#pragma once
#include <memory>

#include "platform/store/KeyValueStore.h"
#include "support/GameHarness.h"
#include "support/RunProgram.h"

namespace fizzy {

// A device the game is started on again and again: its store outlives each run, as the data
// folder does on a phone. Every start is a new run of the game (the harness resets the game's
// statics) that opens the device's store before its first frame.
class MainMenuDevice {
 public:
  testing_support::GameHarness& start(int scene = 0) {
    game_.reset();  // the earlier run ends before the next one begins
    game_ = std::make_unique<testing_support::GameHarness>(scene);
    fz::Engine& engine = game_->engine;
    auto store = std::make_unique<fz::KeyValueStore>(engine.log(), engine.trace());
    store->open(folder_.path());
    engine.setPrefs(std::move(store));
    return *game_;
  }

 private:
  testing_support::TempDir folder_{"fizzy-device"};
  std::unique_ptr<testing_support::GameHarness> game_;
};

}  // namespace fizzy
