#pragma once
#ifdef __EMSCRIPTEN__

#include <string>

#include "platform/core/Math.h"

namespace fz {

// The web page the game is shown in (web/shell.html): its canvas, its animation frames and the
// touches a script makes on it. Only the browser build has one.
class WebPage {
 public:
  enum class Touch { Start, Move, End };

  // Gives the browser the rest of this frame: returns at its next animation frame, so the game
  // runs at the page's pace and the page stays responsive (the game's loops stay as they are).
  static void waitForNextFrame();
  // The canvas's size on the page in CSS pixels (the page sizes it to the whole window).
  static void canvasCssSize(double& width, double& height);
  // Sends one touch at a point given in CSS pixels from the canvas's top left corner through
  // the page's own touch events, as a finger on the canvas would.
  static void touch(Touch phase, Vec2 cssPoint);
  // Tells the page the first picture is on the canvas (the page hides its loading note).
  static void firstPictureShown();
  // The page is out of the child's sight: its tab hidden, the page left, or the device held
  // upright.
  static bool outOfSight();
  // Returns once that may have changed (a second at the latest); the page runs meanwhile.
  static void waitForSightChange();
  // Rests the page's sound output, or brings it back if it was running before it rested.
  static void restSound(bool resting);
  // Has the page download the package of a content folder ("sounds/voice/de") the page did not
  // load with the game, unless it has it or is fetching it already; true once its files are in
  // the page's file system, and for a folder that has no package (it came with the game).
  static bool fetchContent(const std::string& folder);
};

}  // namespace fz

#endif  // __EMSCRIPTEN__
