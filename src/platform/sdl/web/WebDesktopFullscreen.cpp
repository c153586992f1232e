#ifdef __EMSCRIPTEN__
// A page has no X display to cover: the browser grants or refuses full screen itself, so the
// request always stands as made and the window is never stretched over a display by hand.
#include "platform/sdl/DesktopFullscreen.h"

namespace fz {

bool DesktopFullscreen::honoured(SDL_Window*) {
  return true;
}

void DesktopFullscreen::cover(SDL_Window*, bool) {
  static_cast<void>(windowed_);  // the place a desktop window is given back; none here
  covering_ = false;
}

}  // namespace fz

#endif  // __EMSCRIPTEN__
