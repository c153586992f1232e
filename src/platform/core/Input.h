#pragma once
#include "platform/core/Math.h"

namespace fz {

// What the backend (window or script) tells the engine about the user's hands this frame.
// Mouse and touch are one pointer, in window pixels (headless: design pixels, y down).
struct InputState {
  Vec2 pointerScreen;
  bool pointerDown = false;
  bool pointerPressedThisFrame = false;
  bool pointerReleasedThisFrame = false;
  bool backPressedThisFrame = false;
  bool quitRequested = false;

  void beginFrame() {
    pointerPressedThisFrame = pointerReleasedThisFrame = backPressedThisFrame = false;
  }
};

}  // namespace fz
