#include "flow/Progress.h"

#include <limits>
#include <optional>

#include "flow/ExperimentCatalogue.h"
#include "platform/store/KeyValueStore.h"

namespace fizzy::progress {

int read(const fz::KeyValueStore& prefs) {
  return prefs.getInt(kKey, 0);
}

// Applied to the value in the file as the change is written: a second game on the same data
// folder may have raised it since this one read it.
void finishExperiment(fz::KeyValueStore& prefs, const CataloguedExperiment& experiment) {
  if (experiment.finish == CataloguedExperiment::Finish::AddOne) {
    // One more for every finished run; at the largest value it stays there rather than wrapping
    // round to a negative one, which would lock every card of the carousel.
    prefs.update(kKey, [](std::optional<int> stored) {
      const int value = stored.value_or(0);
      return value == std::numeric_limits<int>::max() ? value : value + 1;
    });
    return;
  }
  const int gate = experiment.gate;
  prefs.update(kKey, [gate](std::optional<int> stored) -> std::optional<int> {
    if (stored.value_or(0) <= gate) return gate + 1;
    return std::nullopt;  // never lowered
  });
}

}  // namespace fizzy::progress
