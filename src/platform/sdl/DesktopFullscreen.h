#pragma once
#include <SDL.h>

namespace fz {

// Full screen where the desktop cannot give it. An X display without a window manager (a kiosk,
// a bare Xvfb) ignores the request for a full-screen window: SDL then draws and maps the pointer
// for the whole display while the window keeps its size, so only a corner shows and presses miss.
// There the window itself is made to cover the display, without borders, and put back after.
class DesktopFullscreen {
 public:
  // Whether the desktop makes windows full screen when asked (false only for X without a
  // window manager).
  static bool honoured(SDL_Window* window);

  // Covers the display with the window, or gives it back the place it had before.
  void cover(SDL_Window* window, bool on);

 private:
  SDL_Rect windowed_{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720};
  bool covering_ = false;
};

}  // namespace fz
