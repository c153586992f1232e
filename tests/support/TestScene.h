#pragma once
#include <functional>
#include <string>

#include "platform/core/Engine.h"

namespace fz {

// An engine built from code, for tests of engine pieces: a silent log, a fixed frame length and
// a scene source that makes empty scenes 0 .. sceneCount-1 (other indices are "not found").
// Scene 0 is loaded on construction. Set `populate` to fill each scene as it is built (before it
// goes live, like a scene file would).
//   TestEngine t;
//   auto& box = t.make("Box");
//   box.addComponent<MyComponent>();
//   t.frames(2);
struct TestEngine {
  static constexpr float frameSeconds = 1.0f / 60.0f;

  explicit TestEngine(int sceneCount = 4);

  Engine engine;
  int sceneCount;
  std::function<void(Scene& scene)> populate;

  // The current scene.
  Scene& scene();
  // A new active object: a root of the current scene, or a child in its parent's scene.
  GameObject& make(const std::string& name, GameObject* parent = nullptr);
  // Runs n frames of frameSeconds each.
  void frames(int n);
  // Runs frames of frameSeconds until at least `seconds` of unscaled time have passed.
  void advance(double seconds);
};

}  // namespace fz
