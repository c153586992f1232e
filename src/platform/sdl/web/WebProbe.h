#pragma once
#ifdef __EMSCRIPTEN__

#include "platform/core/Math.h"

namespace fz {

class Engine;
class WebBackend;

// What a page's test asks the running game, so that it can touch the page where a child would
// (through the browser's own input, not the game's script runner): where an object stands on
// the canvas, and which scene is on. The page calls the exported functions fizzy_object_point
// and fizzy_scene (Module._fizzy_object_point, Module._fizzy_scene) while this is alive.
class WebProbe {
 public:
  WebProbe(Engine& engine, WebBackend& backend);
  ~WebProbe();
  WebProbe(const WebProbe&) = delete;
  WebProbe& operator=(const WebProbe&) = delete;

  // The object's world position in CSS pixels from the canvas's top left corner; false when no
  // active object has that name or path.
  bool objectPoint(const char* nameOrPath, Vec2& css) const;
  int scene() const;

 private:
  Engine& engine_;
  WebBackend& backend_;
};

}  // namespace fz

#endif  // __EMSCRIPTEN__
