/*
 * Registers a LoadMain method that loads the selection scene directly, without passing through the
 * loading scene.
 */
#include "flow/GamePlay.h"

#include "flow/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"

namespace fizzy {

FZ_REGISTER(GamePlay) {
  t.method("LoadMain", &GamePlay::LoadMain);
}

void GamePlay::LoadMain() {
  engine().loadScene(scenes::kSelection);
}

}  // namespace fizzy
