#pragma once

namespace fz {
class KeyValueStore;
}

namespace fizzy {

struct CataloguedExperiment;

// The progress value under "UnlockScene" opens the experiments one after the other, in the
// catalogue's unlock order: an experiment's card plays once the value reaches its gate.
namespace progress {

constexpr const char* kKey = "UnlockScene";

int read(const fz::KeyValueStore& prefs);
// What finishing an experiment does to the stored value, by its catalogue row: raise it to the
// next experiment's gate (never lowering it), or add one whatever it is.
void finishExperiment(fz::KeyValueStore& prefs, const CataloguedExperiment& experiment);

}  // namespace progress
}  // namespace fizzy
