/*
 * Tells whether a full-screen request will work and, where it will not, stretches the window over
 * its display by hand. cover() is a switch with two states: turning it on saves the window's place
 * in windowed_, and turning it off restores that place, so covering_ must match what was last done
 * to the window.
 */
#include "platform/sdl/DesktopFullscreen.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace fz {

namespace {

// A window manager that follows the desktop conventions names itself on the root window.
bool windowManagerRunning(Display* display) {
  // Only looks the atom up: if no client has created it, no window manager can have set the
  // property.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &items, &after, &data);
  // XGetWindowProperty succeeds for a missing property too, with type None, so the type and count
  // are checked as well.
  const bool found = status == Success && type == XA_WINDOW && items == 1;
  if (data) XFree(data);
  return found;
}

}  // namespace

bool DesktopFullscreen::honoured(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info)) return true;
  if (info.subsystem != SDL_SYSWM_X11) return true;
  return windowManagerRunning(info.info.x11.display);
}

void DesktopFullscreen::cover(SDL_Window* window, bool on) {
  if (!window || on == covering_) return;
  if (on) {
    SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
    SDL_Rect display{0, 0, 0, 0};
    // Leaves covering_ false, so a later call tries again.
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) != 0) return;
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
  } else {
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
  }
  SDL_RaiseWindow(window);
  covering_ = on;
}

}  // namespace fz
