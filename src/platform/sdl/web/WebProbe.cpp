#ifdef __EMSCRIPTEN__
#include "platform/sdl/web/WebProbe.h"

#include <emscripten.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/sdl/web/WebBackend.h"
#include "platform/systems/Camera.h"

namespace fz {

namespace {
// The page has one game: the probe of the game that runs, if one does.
const WebProbe* running = nullptr;
}  // namespace

WebProbe::WebProbe(Engine& engine, WebBackend& backend) : engine_(engine), backend_(backend) {
  running = this;
}

WebProbe::~WebProbe() {
  if (running == this) running = nullptr;
}

bool WebProbe::objectPoint(const char* nameOrPath, Vec2& css) const {
  GameObject* object = engine_.find(nameOrPath, false);
  if (!object) return false;
  const Vec2 screen = engine_.service<Camera>().worldToScreen(object->transform().position().xy());
  css = backend_.outputToCss(screen);
  return true;
}

int WebProbe::scene() const {
  return engine_.currentSceneIndex();
}

}  // namespace fz

// Writes the point into xy[0], xy[1]; 0 when the object is not there (or no game runs).
extern "C" EMSCRIPTEN_KEEPALIVE int fizzy_object_point(const char* nameOrPath, float* xy) {
  fz::Vec2 css;
  if (!fz::running || !fz::running->objectPoint(nameOrPath, css)) return 0;
  xy[0] = css.x;
  xy[1] = css.y;
  return 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE int fizzy_scene() {
  return fz::running ? fz::running->scene() : -1;
}

#endif  // __EMSCRIPTEN__
