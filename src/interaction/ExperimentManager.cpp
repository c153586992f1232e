#include "interaction/ExperimentManager.h"

#include "audio/AudioManager.h"
#include "flow/LoadingScene.h"
#include "flow/Progress.h"
#include "platform/core/Engine.h"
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
  if (order_ == NextOrder::ClickFirst) playSound("Clicked");
  progress::finishExperiment(e.prefs(), experimentScene_);
  if (order_ == NextOrder::ProgressFirst) playSound("Clicked");
  LoadingScene::goTo(e, progress::sceneAfter(experimentScene_));
}

}  // namespace fizzy
