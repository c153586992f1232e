#include "interaction/ExperimentManager.h"

#include "audio/AudioManager.h"
#include "flow/LoadingScene.h"
#include "flow/Progress.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/rating/RatingPrompt.h"

namespace fizzy {

FZ_REGISTER(ExperimentManager) {
  t.method("Next", &ExperimentManager::Next);
}

void ExperimentManager::Start() {
  engine().service<fz::RatingPrompt>().countEvent();
}

void ExperimentManager::Next() {
  fz::Engine& e = engine();
  if (order_ == NextOrder::ClickFirst) playSound("Clicked");
  progress::finishExperiment(e.prefs(), experimentScene_);
  if (order_ == NextOrder::ProgressFirst) playSound("Clicked");
  LoadingScene::goTo(e, progress::sceneAfter(experimentScene_));
}

}  // namespace fizzy
