/*
 * Checks stored progress once, at Start(): with myUnlockInd 3, progress 2 leaves the button as it
 * was set up and 3 makes it interactable.
 */
#include "flow/UnlockScene.h"

#include "flow/Progress.h"
#include "platform/core/Engine.h"
#include "platform/nodes/Button.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/store/KeyValueStore.h"

namespace fizzy {

FZ_REGISTER(UnlockScene) {
  t.field("myUnlockInd", &UnlockScene::myUnlockInd);
}

void UnlockScene::Start() {
  if (progress::read(engine().prefs()) < myUnlockInd) return;
  if (auto* button = gameObject().getComponent<fz::Button>()) button->interactable = true;
}

}  // namespace fizzy
