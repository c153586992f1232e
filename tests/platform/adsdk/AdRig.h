#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/adsdk/MobileAds.h"
#include "platform/core/Engine.h"
#include "platform/systems/Camera.h"
#include "support/TestScene.h"

namespace fz {

// An engine with the ad SDK, run headless at 60 frames a second on the virtual clock.
struct AdRig {
  TestEngine t;
  MobileAds& ads = t.engine.service<MobileAds>();

  Engine& engine() { return t.engine; }
  double now() const { return t.engine.time().unscaledTime; }

  // The SDK's trace lines ("ad ..."), without time stamps.
  std::vector<std::string> adEvents() {
    std::vector<std::string> out;
    for (const auto& line : t.engine.trace().events())
      if (line.rfind("ad ", 0) == 0) out.push_back(line);
    return out;
  }
  bool traced(const std::string& line) {
    for (const auto& event : t.engine.trace().events())
      if (event == line) return true;
    return false;
  }

  // Runs frames until `done` holds; false if it still does not after `limit` seconds.
  bool runUntil(const std::function<bool()>& done, double limit = 30) {
    const double end = now() + limit;
    while (!done()) {
      if (now() > end) return false;
      t.frames(1);
    }
    return true;
  }

  // A press and a release at a point of the design picture (pixels from the centre, y up).
  void tap(Vec2 designPixels) {
    press(designPixels);
    release();
  }
  void press(Vec2 designPixels) {
    InputState& input = t.engine.input();
    input.pointerScreen = t.engine.service<Camera>().worldToScreen(designPixels * 0.01f);
    input.pointerDown = true;
    input.pointerPressedThisFrame = true;
    t.frames(1);
  }
  void release() {
    InputState& input = t.engine.input();
    input.pointerDown = false;
    input.pointerReleasedThisFrame = true;
    t.frames(1);
  }
  void back() {
    t.engine.input().backPressedThisFrame = true;
    t.frames(1);
  }
};

}  // namespace fz
