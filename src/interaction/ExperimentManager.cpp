/*
 * Gives every experiment its shared start and exit. Start() counts the rating event; Next() finds
 * the catalogue row by the scene's build index, records the progress and leaves through
 * LoadingScene. Without a row it logs an error and goes to scenes::kSelection.
 */
#include "interaction/ExperimentManager.h"

#include <string>

#include "audio/AudioManager.h"
#include "flow/ExperimentCatalogue.h"
#include "flow/LoadingScene.h"
#include "flow/Progress.h"
#include "flow/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/rating/RatingPrompt.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/store/KeyValueStore.h"

namespace fizzy {

FZ_REGISTER(ExperimentManager) {
  t.method("Next", &ExperimentManager::Next);
}

void ExperimentManager::Start() {
  engine().service<fz::RatingPrompt>().countEvent();
}

void ExperimentManager::Next() {
  fz::Engine& e = engine();
  const int scene = gameObject().scene().buildIndex();
  const CataloguedExperiment* experiment = e.service<ExperimentCatalogue>().byScene(scene);
  // The constructor sets order_, so one click sounds per Next(): here for ClickFirst, after the
  // progress step for ProgressFirst.
  if (order_ == NextOrder::ClickFirst) playSound("Clicked");
  if (experiment)
    progress::finishExperiment(e.prefs(), *experiment);
  else  // the content check refuses this; the child still gets back to the carousel
    e.log().error("Scene " + std::to_string(scene) + " is no experiment of " +
                  ExperimentCatalogue::kFile + ": no progress was stored");
  if (order_ == NextOrder::ProgressFirst) playSound("Clicked");
  LoadingScene::goTo(e, experiment ? experiment->then : scenes::kSelection);
}

}  // namespace fizzy
