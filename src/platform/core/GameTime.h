#pragma once

namespace fz {

// The engine's clocks. Scaled time drives updates' deltaTime, tweens and delayed calls; a time
// scale of 0 freezes all of them (the pause panel relies on it). Unscaled time always runs.
struct GameTime {
  float timeScale = 1.0f;
  float deltaTime = 0.0f;          // scaled seconds of this frame
  float unscaledDeltaTime = 0.0f;  // real (or, headless, fixed) seconds of this frame
  double time = 0.0;               // scaled seconds since the start
  double unscaledTime = 0.0;
  long frameCount = 0;

  void advance(float unscaledSeconds) {
    unscaledDeltaTime = unscaledSeconds;
    deltaTime = unscaledSeconds * timeScale;
    unscaledTime += unscaledSeconds;
    time += deltaTime;
  }
};

}  // namespace fz
