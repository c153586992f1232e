#include "flow/LoadingScene.h"

#include "ads/MobAdsNetwork.h"
#include "audio/AudioManager.h"
#include "flow/Progress.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/StaticReset.h"
#include "platform/Text.h"
#include "platform/tween/Tween.h"

namespace fizzy {

int LoadingScene::sceneInd = 0;

FZ_STATIC_RESET(LoadingScene) { LoadingScene::sceneInd = 0; }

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
  if (auto* registry = AudioManager::instance.get()) registry->KillAllSounds();
  if (engine().device().networkReachable)
    if (auto* caption = loadingAd.get()) caption->text = "LOADING AD...";
  fz::Handle<LoadingScene> self(this);
  if (auto* bar = fillBar.get()) {
    bar->fillAmount = 0;
    fz::fill(*bar, 0.5f, 2.0f)
        .ease(fz::Ease::Linear)
        .onComplete([self] {
          if (auto* ads = MobAdsNetwork::instance.get()) ads->ShowInterstitial();
          if (auto* loading = self.get()) loading->ComplateLoading();
        })
        .play();
  }
  if (auto* ads = MobAdsNetwork::instance.get()) {
    ads->HideBanner();
    ads->ShowCustomBanner();
  }
}

void LoadingScene::ComplateLoading() {
  auto* bar = fillBar.get();
  if (!bar) return;
  fz::Handle<LoadingScene> self(this);
  fz::fill(*bar, 1.0f, 2.0f)
      .ease(fz::Ease::Linear)
      .onComplete([self] {
        LoadingScene* loading = self.get();
        if (!loading) return;
        if (auto* ads = MobAdsNetwork::instance.get()) {
          ads->HideCustomBanner();
          ads->HideBanner();
        }
        loading->engine().loadScene(sceneInd);
      })
      .play();
}

}  // namespace fizzy
