/*
 * Keeps reset callbacks in a function-local list, built on first use, so registrations during
 * static initialisation find it ready.
 */
#include "platform/core/StaticReset.h"

#include <vector>

namespace fz {

static std::vector<std::function<void()>>& resets() {
  static std::vector<std::function<void()>> all;
  return all;
}

bool registerStaticReset(std::function<void()> reset) {
  resets().push_back(std::move(reset));
  return true;
}

void resetAllStatics() {
  for (auto& reset : resets()) reset();
}

}  // namespace fz
