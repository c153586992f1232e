/*
 * One button handler serves several scenes: it looks up the build index of the scene it sits in
 * and picks the way on from that.
 */
#include "flow/PlaceholderScene.h"

#include "audio/AudioManager.h"
#include "flow/LoadingScene.h"
#include "flow/Progress.h"
#include "flow/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/store/KeyValueStore.h"

namespace fizzy {

FZ_REGISTER(PlaceholderScene) {
  t.method("Next", &PlaceholderScene::Next);
}

void PlaceholderScene::Next() {
  fz::Engine& e = engine();
  const int here = gameObject().scene().buildIndex();
  playSound("Clicked");
  switch (here) {
    case scenes::kMainMenu:
      e.loadScene(scenes::kSelection);
      return;
    case scenes::kSelection:
      LoadingScene::goTo(e, progress::nextExperimentScene(progress::read(e.prefs())));
      return;
    case scenes::kAfterWalkingWater:
      LoadingScene::goTo(e, scenes::kSelection);
      return;
    // Every index not named above is taken for an experiment's. Progress is written before the
    // next scene is asked for, so a carousel that reads it on starting finds this run counted.
    default:
      progress::finishExperiment(e.prefs(), here);
      LoadingScene::goTo(e, progress::sceneAfter(here));
  }
}

}  // namespace fizzy
