#include "platform/sdl/WindowBackend.h"

#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/sdl/DesktopFullscreen.h"
#include "platform/sdl/LibraryPins.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/render/PictureCheck.h"
#include "platform/sdl/render/Renderer.h"
#include "platform/sdl/render/SoftwareFrame.h"
#include "platform/sdl/render/SvgDocument.h"
#include "platform/systems/Camera.h"

namespace fz {

namespace {

// When the program started, near enough: before main, as the program's statics are made.
const auto programStart = std::chrono::steady_clock::now();

}  // namespace

WindowBackend::WindowBackend(Engine& engine, bool fullscreen, bool vsync)
    : engine_(engine), fullscreen_(fullscreen), vsync_(vsync) {}

WindowBackend::~WindowBackend() {
  keepLoadedLibrariesForLeakCheck();
  engine_.device().onVibrate = nullptr;
  engine_.device().onOpenURL = nullptr;
  renderer_.reset();
  if (haptic_) SDL_HapticClose(haptic_);
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (hapticInit_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowBackend::open(std::string& error) {
  // The desktop matches the window to the game's menu entry and icon by this name (the entry's
  // StartupWMClass), unless the player's environment names another.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", kDesktopId, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId, 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return false;
  }
  videoInit_ = true;
  // Without a display SDL falls back to drawing nowhere: a window nobody can see or touch.
  // Those drivers serve only when asked for by name (the tests ask for "dummy").
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const bool askedFor = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;  // or SDL_VIDEODRIVER
  if ((driver == "offscreen" || driver == "dummy") && !askedFor) {
    error = "no display was found to show a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
    return false;
  }
  // Full screen is asked for once the window exists, where the desktop can be asked.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow("Fizzy Lab", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kStartWidth, kStartHeight, flags);
  if (!window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  showIcon();
#ifdef __EMSCRIPTEN__
  sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);  // the page's WebGL
  if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
#else
  sdlRenderer_ = RendererChoice(RendererChoice::defaultMemory(), &engine_.log(), rendererProbe_)
                     .create(window_, vsync_);
#endif
  if (!sdlRenderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  renderer_ = std::make_unique<Renderer>(sdlRenderer_, &engine_.log());
#ifndef __EMSCRIPTEN__
  // A start finds the pictures the last one rasterised (a window's size seldom changes). A web
  // page keeps none: its files live in memory, where a cache would only grow.
  renderer_->pictures().keepBetweenRuns(PictureDiskCache::defaultFolder());
#endif
  if (fullscreen_) setFullscreen(true);
  outputResized();
  openHaptic();
  engine_.device().onOpenURL = [](const std::string& url, std::string& why) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    why = SDL_GetError();
    return false;
  };
  readRefreshRate();
  lastCounter_ = SDL_GetPerformanceCounter();
  return true;
}

// The game's icon on the window's title bar and in the task switcher, drawn from the same
// picture as the desktop's icon. A content folder without it leaves the desktop's default.
void WindowBackend::showIcon() {
  std::string text, why;
  if (!readWholeFile(engine_.contentDir() / "art" / kIconFile, text, why)) return;
  const auto svg = SvgDocument::parse(text, why);
  if (!svg) return;
  const std::string sized = svg->sized(kIconSize, kIconSize);
  SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
  SDL_Surface* icon = rw ? IMG_LoadSVG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!icon) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

// Frames are paced to the refresh of the display the window is on (60 Hz when it does not say).
void WindowBackend::readRefreshRate() {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0;
  pacer_.setRefreshRate(known ? mode.refresh_rate : 0);
}

void WindowBackend::openHaptic() {
  hapticInit_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
  if (!hapticInit_) return;
  for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
    haptic_ = SDL_HapticOpen(i);
    if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
      SDL_HapticClose(haptic_);
      haptic_ = nullptr;
    }
  }
  if (haptic_) engine_.device().onVibrate = [this] { SDL_HapticRumblePlay(haptic_, 0.75f, 400); };
}

void WindowBackend::outputSize(int& width, int& height) const {
  width = kStartWidth;
  height = kStartHeight;
  if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &width, &height);
}

void WindowBackend::outputResized() {
  int w = 0, h = 0;
  outputSize(w, h);
  engine_.service<Camera>().setOutputSize(w, h);
}

void WindowBackend::setFullscreen(bool fullscreen) {
  if (!window_) return;
  if (!DesktopFullscreen::honoured(window_)) {
    desktopFullscreen_.cover(window_, fullscreen);
    fullscreen_ = fullscreen;
  } else if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) ==
             0) {
    fullscreen_ = fullscreen;
  }
  outputResized();
}

// The phone's "never sleep" is the screen saver held off; otherwise the desktop decides.
void WindowBackend::applyDeviceServices() {
  const int timeout = engine_.device().sleepTimeout;
  if (timeout == appliedSleepTimeout_) return;
  appliedSleepTimeout_ = timeout;
  if (timeout == Device::kSleepNever)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void WindowBackend::pollInput(InputState& input) {
  applyDeviceServices();
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event, input);
  if (away() && !input.quitRequested) holdWhileAway(input);
}

bool WindowBackend::away() const {
  return window_ &&
         (focusLost_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)));
}

// Waiting for events costs no processor time; the timeout only guards against a missed one. A
// window that lost the focus may still be seen: it is drawn again, as it stands, when uncovered.
void WindowBackend::waitForReturn(InputState& input) {
  SDL_Event event;
  while (away() && !input.quitRequested) {
    if (!SDL_WaitEventTimeout(&event, 500)) continue;
    handle(event, input);
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED &&
        renderer_) {
      int w = 0, h = 0;
      drawFrame(engine_, w, h);
      SDL_RenderPresent(sdlRenderer_);
    }
  }
}

// A window out of sight is held as a phone holds an app in the background: no frames run and
// nothing is drawn, the sound is paused, and the game goes on where it was once the window
// shows again (its first frame is one frame long, however long the wait was); that frame tells
// the game it came back, so that an experiment shows its pause panel.
void WindowBackend::holdWhileAway(InputState& input) {
  const bool sound = Mix_QuerySpec(nullptr, nullptr, nullptr) != 0;
  if (sound) {
    Mix_Pause(-1);
    Mix_PauseMusic();  // the streamed music
  }
  engine_.log().info("The game is out of sight: it waits until it shows again");
  waitForReturn(input);
  if (sound) {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
  input.returnedThisFrame = !input.quitRequested;
  lastCounter_ = 0;
  pacer_.restart();
}

// Window coordinates to output pixels (they differ on a high-density screen).
void WindowBackend::pointerAt(InputState& input, float windowX, float windowY) const {
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  outputSize(ow, oh);
  input.pointerScreen = {windowX * static_cast<float>(ow) / static_cast<float>(std::max(ww, 1)),
                         windowY * static_cast<float>(oh) / static_cast<float>(std::max(wh, 1))};
}

void WindowBackend::handle(const SDL_Event& event, InputState& input) {
  switch (event.type) {
    case SDL_QUIT:
      input.quitRequested = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) outputResized();
      if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) readRefreshRate();
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusLost_ = true;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focusLost_ = false;
      break;
    case SDL_KEYDOWN:
      handleKey(event.key, input);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      pointerAt(input, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      input.pointerDown = input.pointerPressedThisFrame = true;
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      pointerAt(input, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      input.pointerDown = false;
      input.pointerReleasedThisFrame = true;
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      pointerAt(input, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      handleFinger(event.tfinger, input);
      break;
    default:
      break;
  }
}

void WindowBackend::handleKey(const SDL_KeyboardEvent& key, InputState& input) {
  if (key.repeat) return;
  switch (key.keysym.scancode) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      input.backPressedThisFrame = true;
      break;
    case SDL_SCANCODE_F11:
      setFullscreen(!fullscreen_);
      break;
    default:
      break;
  }
}

// Touch is the same single pointer as the mouse: the first finger down is followed until it
// lifts; other fingers are ignored.
void WindowBackend::handleFinger(const SDL_TouchFingerEvent& finger, InputState& input) {
  int w = 1, h = 1;
  SDL_GetWindowSize(window_, &w, &h);
  const float x = finger.x * static_cast<float>(w), y = finger.y * static_cast<float>(h);
  if (finger.type == SDL_FINGERDOWN) {
    if (fingerDown_) return;
    fingerDown_ = true;
    finger_ = finger.fingerId;
    pointerAt(input, x, y);
    input.pointerDown = input.pointerPressedThisFrame = true;
    return;
  }
  if (!fingerDown_ || finger.fingerId != finger_) return;
  pointerAt(input, x, y);
  if (finger.type == SDL_FINGERUP) {
    fingerDown_ = false;
    input.pointerDown = false;
    input.pointerReleasedThisFrame = true;
  }
}

// The frame at the output's size as it is now. The camera is told that size first, so that the
// picture and the pointer keep one mapping even where the output changed without a resize event.
void WindowBackend::drawFrame(Engine& engine, int& width, int& height) {
  outputSize(width, height);
  engine.service<Camera>().setOutputSize(width, height);
  renderer_->draw(engine);
}

// Drawn, shown, and then the wait until the display's next refresh is due.
void WindowBackend::present(Engine& engine) {
  pacedSeconds_ = 0;
  if (!renderer_ || away()) return;
  int w = 0, h = 0;
  drawFrame(engine, w, h);
  SDL_RenderPresent(sdlRenderer_);
  if (!shownOnce_) {
    shownOnce_ = true;
    const std::chrono::duration<double, std::milli> since =
        std::chrono::steady_clock::now() - programStart;
    engine_.log().info("The first picture was shown " + std::to_string(std::lround(since.count())) +
                       " ms after the start");
  }
#ifndef __EMSCRIPTEN__
  // A web page waits for the browser's next animation frame instead.
  pacedSeconds_ = std::chrono::duration<double>(pacer_.waitForNextFrame()).count();
#endif
}

// The picture is what the window shows: the frame is drawn again and read back before any
// present, so that it does not depend on which buffer the driver swapped in.
bool WindowBackend::savePicture(Engine& engine, const std::filesystem::path& png,
                                std::string& error) {
  if (!renderer_) {
    error = "the window is not open";
    return false;
  }
  int w = 0, h = 0;
  drawFrame(engine, w, h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) {
    error = std::string("cannot make a picture surface: ") + SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                 shot->pitch) == 0;
  if (!ok) error = std::string("cannot read the window's pixels: ") + SDL_GetError();
  if (ok) ok = writePng(shot, png, error);
  SDL_FreeSurface(shot);
  return ok;
}

float WindowBackend::nextFrameSeconds() {
  const uint64_t now = SDL_GetPerformanceCounter();
  const double seconds = lastCounter_ == 0 ? 1.0 / 60.0
                                           : static_cast<double>(now - lastCounter_) /
                                                 static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  return std::clamp(static_cast<float>(seconds), 0.0f, kLongestFrame);
}

}  // namespace fz
