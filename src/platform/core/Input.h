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
  // The game was away (hidden, minimised, out of focus, held upright) and shows again: set by the
  // backend for the first frame after the wait, so that an experiment comes back paused.
  bool returnedThisFrame = false;
  // Held by the game while a panel stands over its stopped scene (the pause panel): the pointer
  // leaves the scene's objects alone and only buttons take it. The backend never writes it, and
  // it goes with the scene that held it: a scene load clears it.
  bool held = false;

  void beginFrame() {
    pointerPressedThisFrame = pointerReleasedThisFrame = backPressedThisFrame = false;
    returnedThisFrame = false;
  }
};

}  // namespace fz
