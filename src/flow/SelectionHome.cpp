#include "flow/SelectionHome.h"

#include "audio/AudioManager.h"
#include "flow/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"

namespace fizzy {

FZ_REGISTER(SelectionHome) {
  t.method("Home", &SelectionHome::Home);
}

void SelectionHome::Home() {
  playSound("Clicked");
  engine().loadScene(scenes::kMainMenu);
}

// The rating pop-up takes the back key for itself before the scene's updates, so a back press
// that closes it does not also leave the carousel.
void SelectionHome::Update() {
  if (engine().input().backPressedThisFrame) Home();
}

}  // namespace fizzy
