#include "support/TestScene.h"

#include <cmath>
#include <filesystem>
#include <memory>

namespace fz {

TestEngine::TestEngine(int scenes) : sceneCount(scenes) {
  engine.setHeadless(true);
  // The game's own texts, for what the engine builds itself (the gate, the rating prompt, ads).
  engine.strings().setFolder(std::filesystem::path(FIZZY_BUILD_CONTENT_DIR) / "strings");
  engine.setSceneSource([this](Engine& e, int index) {
    SceneLoadResult result;
    if (index < 0 || index >= sceneCount) {
      result.notFound = true;
      return result;
    }
    result.scene = std::make_unique<Scene>(e, index, "test-" + std::to_string(index));
    if (populate) populate(*result.scene);
    return result;
  });
  engine.loadScene(0);
}

Scene& TestEngine::scene() {
  return *engine.currentScene();
}

GameObject& TestEngine::make(const std::string& name, GameObject* parent) {
  if (parent) return parent->scene().createObject(name, &parent->transform());
  return scene().createObject(name);
}

void TestEngine::frames(int n) {
  for (int i = 0; i < n; ++i) engine.runFrame(frameSeconds);
}

void TestEngine::advance(double seconds) {
  // A hair of slack so that 0.5 s is 30 frames, not 31, despite rounding.
  frames(static_cast<int>(std::ceil(seconds / frameSeconds - 1e-6)));
}

}  // namespace fz
