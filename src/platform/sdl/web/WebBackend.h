#pragma once
#ifdef __EMSCRIPTEN__

#include "platform/sdl/WindowBackend.h"
#include "platform/sdl/web/WebProbe.h"
#include "platform/sdl/web/WebStoreSync.h"

namespace fz {

class Device;

// The game on a web page: the window backend drawing into the page's canvas, plus what a
// browser needs. Every frame ends by handing the browser its animation frame; the canvas keeps
// the page's size (the page turns to landscape or asks to be turned); the data folder is
// copied to IndexedDB after each change. A script's pointer goes through the page as touches,
// so a scripted play takes the same way in as a child's finger.
class WebBackend : public WindowBackend {
 public:
  explicit WebBackend(Engine& engine);
  ~WebBackend() override;

  void pollInput(InputState& input) override;
  void present(Engine& engine) override;

  // Output pixels (the canvas's own, device pixels) to CSS pixels from the canvas's corner.
  Vec2 outputToCss(Vec2 output) const;

 protected:
  // A page is away when it is out of sight (WebPage::outOfSight); the focus does not count, a
  // phone's page never has it taken.
  bool away() const override;
  void waitForReturn(InputState& input) override;

 private:
  void followPageSize();
  void scriptedPointerAsTouches(InputState& input);

  Device& device_;
  WebStoreSync storeSync_;
  WebProbe probe_;
  // The pointer as the page's events left it at the end of the last look at the input.
  bool lastDown_ = false;
  Vec2 lastScreen_;
};

}  // namespace fz

#endif  // __EMSCRIPTEN__
