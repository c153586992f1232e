/*
 * Schedules a single delayed call at Start() that switches to scenes::kLoading; nothing runs per
 * frame.
 */
#include "flow/SplashScreen.h"

#include "flow/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"

namespace fizzy {

FZ_REGISTER(SplashScreen) {}

void SplashScreen::Start() {
  engine().invoke(*this, 3.0f, [this] { engine().loadScene(scenes::kLoading); });
}

}  // namespace fizzy
