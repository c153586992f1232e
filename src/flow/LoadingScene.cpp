#include "flow/LoadingScene.h"

#include "ads/MobAdsNetwork.h"
#include "flow/AdBreak.h"
#include "flow/SceneIndex.h"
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

// The routes here are buttons: the sound of the one pressed, a frame old, is heard to its end
// (the pause panel's play button says "play", every other one "Clicked").
void LoadingScene::Start() {
  adbreak::begin(*this, loadingAd.get(), {"Clicked", "play"});
  if (fz::Image* bar = fillBar.get()) {
    fz::Handle<LoadingScene> self(this);
    adbreak::firstHalf(*this, *bar).link([self] { self->ComplateLoading(); }).run();
  }
  adbreak::showSecondBanner();
}

// Not in the first frame, which builds and draws this scene: the next one is built in a frame
// of its own.
void LoadingScene::Update() {
  if (++frames_ == 2) engine().prepareScene(sceneInd);
}

void LoadingScene::ComplateLoading() {
  fz::Image* bar = fillBar.get();
  if (!bar) return;
  fz::Handle<LoadingScene> self(this);
  adbreak::secondHalf(*this, *bar)
      .link([self] {
        if (auto* ads = MobAdsNetwork::instance.get()) {
          ads->HideCustomBanner();
          ads->HideBanner();
        }
        self->engine().loadScene(sceneInd);
      })
      .run();
}

}  // namespace fizzy
