#include "flow/Progress.h"

#include <limits>

#include "flow/ExperimentCatalogue.h"
#include "platform/store/KeyValueStore.h"

namespace fizzy::progress {

int read(const fz::KeyValueStore& prefs) {
  return prefs.getInt(kKey, 0);
}

void finishExperiment(fz::KeyValueStore& prefs, const CataloguedExperiment& experiment) {
  const int value = read(prefs);
  if (experiment.finish == CataloguedExperiment::Finish::AddOne) {
    // One more for every finished run; at the largest value it stays there rather than wrapping
    // round to a negative one, which would lock every card of the carousel.
    const bool atTheTop = value == std::numeric_limits<int>::max();
    prefs.setInt(kKey, atTheTop ? value : value + 1);
    return;
  }
  if (value <= experiment.gate) prefs.setInt(kKey, experiment.gate + 1);
}

}  // namespace fizzy::progress
