#include "flow/SplashScreen.h"

#include "flow/Progress.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"

namespace fizzy {

FZ_REGISTER(SplashScreen) {}

void SplashScreen::Start() {
  engine().invoke(*this, 3.0f, [this] { engine().loadScene(scenes::kLoading); });
}

}  // namespace fizzy
