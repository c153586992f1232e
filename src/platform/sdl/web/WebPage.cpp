#ifdef __EMSCRIPTEN__
#include "platform/sdl/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace fz {

namespace {

// clang-format off
// requestAnimationFrame pauses in a hidden tab; the game then waits, as a phone's game does.
EM_ASYNC_JS(void, waitForAnimationFrame, (), {
  await new Promise(resolve => requestAnimationFrame(() => resolve()));
});

// One finger (identifier 1) on the canvas; SDL's touch handlers turn it into finger events. A
// browser without touch events (Firefox on a desktop) gets the same press from a mouse.
EM_JS(void, dispatchCanvasTouch, (int phase, double x, double y), {
  const canvas = document.querySelector("#canvas");
  const box = canvas.getBoundingClientRect();
  if (typeof Touch === "undefined") {
    // SDL presses and lifts its mouse where the last move left it: the move comes first.
    const mouse = type => canvas.dispatchEvent(new MouseEvent(type, {
      bubbles: true, cancelable: true, clientX: box.left + x, clientY: box.top + y, button: 0,
      buttons: phase == 2 ? 0 : 1}));
    mouse("mousemove");
    if (phase != 1) mouse(phase == 0 ? "mousedown" : "mouseup");
    return;
  }
  const finger = new Touch({
    identifier: 1, target: canvas, clientX: box.left + x, clientY: box.top + y,
    pageX: box.left + x + window.scrollX, pageY: box.top + y + window.scrollY,
    screenX: box.left + x, screenY: box.top + y, radiusX: 10, radiusY: 10, force: 1});
  const type = ["touchstart", "touchmove", "touchend"][phase];
  const down = phase == 2 ? [] : [finger];
  canvas.dispatchEvent(new TouchEvent(type, {
    bubbles: true, cancelable: true, touches: down, targetTouches: down,
    changedTouches: [finger]}));
});

EM_JS(void, tellFirstPicture, (), {
  if (Module.onFirstPicture) Module.onFirstPicture();
});

EM_JS(int, pageOutOfSight, (), {
  return Module.fizzyOutOfSight && Module.fizzyOutOfSight() ? 1 : 0;
});

EM_ASYNC_JS(void, awaitSightChange, (), {
  if (Module.fizzySightChange) await Module.fizzySightChange();
});

EM_JS(void, restPageSound, (int resting), {
  if (Module.fizzySoundRest) Module.fizzySoundRest(resting != 0);
});

EM_JS(int, fetchPagePackage, (const char* folder), {
  return !Module.fizzyFetchContent || Module.fizzyFetchContent(UTF8ToString(folder)) ? 1 : 0;
});
// clang-format on

}  // namespace

void WebPage::waitForNextFrame() {
  waitForAnimationFrame();
}

void WebPage::canvasCssSize(double& width, double& height) {
  width = height = 0;
  emscripten_get_element_css_size("#canvas", &width, &height);
}

void WebPage::touch(Touch phase, Vec2 cssPoint) {
  dispatchCanvasTouch(static_cast<int>(phase), cssPoint.x, cssPoint.y);
}

void WebPage::firstPictureShown() {
  tellFirstPicture();
}

bool WebPage::outOfSight() {
  return pageOutOfSight() != 0;
}

void WebPage::waitForSightChange() {
  awaitSightChange();
}

void WebPage::restSound(bool resting) {
  restPageSound(resting ? 1 : 0);
}

bool WebPage::fetchContent(const std::string& folder) {
  return fetchPagePackage(folder.c_str()) != 0;
}

}  // namespace fz

#endif  // __EMSCRIPTEN__
