/*
 * Runs a loading overlay on timers, not on real loading progress. Start() fills the bar to half;
 * when that fill ends, it requests the interstitial and calls ComplateLoading(), whose own fill
 * ends by hiding loading1 and the banners. The two fills of 2 s run one after the other, about 4 s
 * in all.
 */
#include "flow/loading.h"

#include "ads/MobAdsNetwork.h"
#include "audio/AudioManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/StaticReset.h"
#include "platform/Text.h"
#include "platform/tween/Tween.h"

namespace fizzy {

int loading::sceneInd = 0;

FZ_STATIC_RESET(loading) {
  loading::sceneInd = 0;
}

FZ_REGISTER(loading) {
  t.field("fillBar", &loading::fillBar)
      .field("loadingAd", &loading::loadingAd)
      .field("loading1", &loading::loading1)
      .method("ComplateLoading", &loading::ComplateLoading);
}

void loading::Start() {
  if (auto* registry = AudioManager::instance.get()) registry->KillAllSounds();
  if (engine().device().networkReachable)
    if (auto* caption = loadingAd.get()) caption->text = "LOADING AD...";
  // A weak handle instead of `this`: the overlay may be gone when the fill ends, and get() then
  // gives null.
  fz::Handle<loading> self(this);
  if (auto* bar = fillBar.get()) {
    bar->fillAmount = 0;
    fz::fill(*bar, 0.5f, 2.0f)
        .ease(fz::Ease::Linear)
        .onComplete([self] {
          if (auto* ads = MobAdsNetwork::instance.get()) ads->ShowInterstitial();
          if (auto* overlay = self.get()) overlay->ComplateLoading();
        })
        .play();
  }
  if (auto* ads = MobAdsNetwork::instance.get()) {
    ads->HideBanner();
    ads->ShowCustomBanner();
  }
}

void loading::ComplateLoading() {
  auto* bar = fillBar.get();
  if (!bar) return;
  fz::Handle<loading> self(this);
  // Continues from where the bar stands, 0.5 after the first fill, up to full.
  fz::fill(*bar, 1.0f, 2.0f)
      .ease(fz::Ease::Linear)
      .onComplete([self] {
        loading* overlay = self.get();
        if (!overlay) return;
        auto* ads = MobAdsNetwork::instance.get();
        if (ads) ads->HideBanner();
        if (auto* shown = overlay->loading1.get()) shown->setActive(false);
        if (ads) ads->HideCustomBanner();
      })
      .play();
}

}  // namespace fizzy
