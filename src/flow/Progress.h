#pragma once

namespace fz {
class KeyValueStore;
}

namespace fizzy {

// The progress value under "UnlockScene" opens the experiments one after the other:
// balloon, rainbow, lemon battery, RC boat, volcano, walking water.
namespace progress {

constexpr const char* kKey = "UnlockScene";

int read(const fz::KeyValueStore& prefs);
// What finishing the experiment of that scene does to the stored value: raise it to the next
// experiment's gate (never lowering it), or, for walking water, add one whatever it is.
void finishExperiment(fz::KeyValueStore& prefs, int experimentScene);
// Where an experiment's Next() goes through the loading scene: the carousel, or scene 9 after
// walking water.
int sceneAfter(int experimentScene);
// The experiment that the stored value opens last, in unlock order (the one to play next).
int nextExperimentScene(int progressValue);

}  // namespace progress
}  // namespace fizzy
