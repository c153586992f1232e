#include "flow/GamePlay.h"

#include "flow/Progress.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"

namespace fizzy {

FZ_REGISTER(GamePlay) {
  t.method("LoadMain", &GamePlay::LoadMain);
}

void GamePlay::LoadMain() {
  engine().loadScene(scenes::kSelection);
}

}  // namespace fizzy
