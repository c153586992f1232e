#include "flow/LoadingScene.h"

#include "ads/MobAdsNetwork.h"
#include "flow/AdBreak.h"
#include "flow/Progress.h"
#include "platform/core/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/Text.h"
#include "platform/scene/ComponentRegistry.h"

namespace fizzy {

int LoadingScene::sceneInd = 0;

FZ_STATIC_RESET(LoadingScene) {
  LoadingScene::sceneInd = 0;
}

FZ_REGISTER(LoadingScene) {
  t.field("fillBar", &LoadingScene::fillBar)
      .field("loadingAd", &LoadingScene::loadingAd)
      .method("ComplateLoading", &LoadingScene::ComplateLoading);
}

void LoadingScene::goTo(fz::Engine& engine, int sceneIndex) {
  sceneInd = sceneIndex;
  engine.loadScene(scenes::kLoading);
}

void LoadingScene::Start() {
  fz::Handle<LoadingScene> self(this);
  adbreak::start(*this, fillBar.get(), loadingAd.get(), [self] { self->ComplateLoading(); });
}

void LoadingScene::ComplateLoading() {
  fz::Handle<LoadingScene> self(this);
  adbreak::fillRest(*this, fillBar.get(), [self] {
    if (auto* ads = MobAdsNetwork::instance.get()) {
      ads->HideCustomBanner();
      ads->HideBanner();
    }
    self->engine().loadScene(sceneInd);
  });
}

}  // namespace fizzy
