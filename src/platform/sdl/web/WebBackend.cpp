#ifdef __EMSCRIPTEN__
#include "platform/sdl/web/WebBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/sdl/web/WebPage.h"

namespace fz {

// Full screen belongs to the page (and the phone's browser), not to the game; no vsync flag:
// the animation frame is the page's own vsync. The content the page did not load with the game
// (each language's voice) comes from the page as the game asks for it.
WebBackend::WebBackend(Engine& engine)
    : WindowBackend(engine, false, false), device_(engine.device()), probe_(engine, *this) {
  device_.onFetchContent = WebPage::fetchContent;
}

WebBackend::~WebBackend() {
  device_.onFetchContent = nullptr;
}

// A script writes the pointer straight into the input between frames. Here that write is taken
// back and sent through the page as a touch on the canvas instead; SDL's touch handlers then
// bring it in as a finger, the way a child's touch arrives.
void WebBackend::scriptedPointerAsTouches(InputState& input) {
  const bool pressed = input.pointerPressedThisFrame;
  const bool released = input.pointerReleasedThisFrame;
  const Vec2 at = input.pointerScreen;
  const bool moved = !(at == lastScreen_);
  input.pointerPressedThisFrame = input.pointerReleasedThisFrame = false;
  input.pointerDown = lastDown_;
  input.pointerScreen = lastScreen_;
  if (pressed)
    WebPage::touch(WebPage::Touch::Start, outputToCss(at));
  else if (moved && lastDown_)
    WebPage::touch(WebPage::Touch::Move, outputToCss(at));
  else if (moved)
    input.pointerScreen = at;  // a finger cannot hover: the point is only moved
  if (released) WebPage::touch(WebPage::Touch::End, outputToCss(at));
}

void WebBackend::pollInput(InputState& input) {
  scriptedPointerAsTouches(input);
  WindowBackend::pollInput(input);
  lastDown_ = input.pointerDown;
  lastScreen_ = input.pointerScreen;
}

// Output pixels (the canvas's own, device pixels) to CSS pixels on the page.
Vec2 WebBackend::outputToCss(Vec2 output) const {
  int ow = 1, oh = 1;
  outputSize(ow, oh);
  double cw = 0, ch = 0;
  WebPage::canvasCssSize(cw, ch);
  return {output.x * static_cast<float>(cw) / static_cast<float>(std::max(ow, 1)),
          output.y * static_cast<float>(ch) / static_cast<float>(std::max(oh, 1))};
}

// SDL follows the page's resize events; a turn of the device can change the canvas's size
// without one, so the size is checked every frame as well.
void WebBackend::followPageSize() {
  double cw = 0, ch = 0;
  WebPage::canvasCssSize(cw, ch);
  const int w = static_cast<int>(std::lround(cw)), h = static_cast<int>(std::lround(ch));
  if (w <= 0 || h <= 0) return;  // the canvas is hidden (held upright)
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window(), &ww, &wh);
  if (ww != w || wh != h) SDL_SetWindowSize(window(), w, h);
}

bool WebBackend::away() const {
  return WebPage::outOfSight();
}

// The page goes on running while the game waits: each look is a wait for the page to change,
// with the window's events read in between (a close still quits).
void WebBackend::waitForReturn(InputState& input) {
  WebPage::restSound(true);
  while (away() && !input.quitRequested) {
    WebPage::waitForSightChange();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, input);
  }
  WebPage::restSound(false);
}

void WebBackend::present(Engine& engine) {
  followPageSize();
  const bool shownBefore = pictureShown();
  WindowBackend::present(engine);
  if (!shownBefore && pictureShown()) WebPage::firstPictureShown();
  storeSync_.afterFrame();
  WebPage::waitForNextFrame();
}

}  // namespace fz

#endif  // __EMSCRIPTEN__
