#include "flow/Progress.h"

#include <algorithm>
#include <limits>

#include "flow/SceneIndex.h"
#include "platform/store/KeyValueStore.h"

namespace fizzy::progress {

namespace {
// Scene of each experiment in unlock order; its position is the value that opens it.
constexpr int kUnlockOrder[] = {scenes::kBalloon, scenes::kRainbow, scenes::kLemon,
                                scenes::kRcBoat,  scenes::kVolcano, scenes::kWalkingWater};
}  // namespace

int read(const fz::KeyValueStore& prefs) {
  return prefs.getInt(kKey, 0);
}

void finishExperiment(fz::KeyValueStore& prefs, int experimentScene) {
  const int value = read(prefs);
  if (experimentScene == scenes::kWalkingWater) {
    // One more for every finished run; at the largest value it stays there rather than wrapping
    // round to a negative one, which would lock every card of the carousel.
    const bool atTheTop = value == std::numeric_limits<int>::max();
    prefs.setInt(kKey, atTheTop ? value : value + 1);
    return;
  }
  const auto* end = std::end(kUnlockOrder);
  const auto* at = std::find(std::begin(kUnlockOrder), end, experimentScene);
  if (at == end) return;
  const int gate = static_cast<int>(at - std::begin(kUnlockOrder));  // 0 for the balloon
  if (value <= gate) prefs.setInt(kKey, gate + 1);
}

int sceneAfter(int experimentScene) {
  return experimentScene == scenes::kWalkingWater ? scenes::kAfterWalkingWater : scenes::kSelection;
}

int nextExperimentScene(int progressValue) {
  const int last = static_cast<int>(std::size(kUnlockOrder)) - 1;
  return kUnlockOrder[std::clamp(progressValue, 0, last)];
}

}  // namespace fizzy::progress
