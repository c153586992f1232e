#pragma once
#include <functional>

namespace fz {

// Process-wide game state (a pending scene index, a panel's open flag) lives in statics, as the
// game needs; tests start each game afresh by resetting them all. Each owner registers its
// reset next to the static:
//   FZ_STATIC_RESET(LoadingScene) { LoadingScene::sceneInd = 0; }
bool registerStaticReset(std::function<void()> reset);
void resetAllStatics();

}  // namespace fz

#define FZ_STATIC_RESET(Name)                                   \
  static void fzReset_##Name();                                 \
  [[maybe_unused]] static const bool fzResetRegistered_##Name = \
      ::fz::registerStaticReset(&fzReset_##Name);               \
  static void fzReset_##Name()
