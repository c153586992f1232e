/*
 * Runs an advertisement break as a chain: Start fills the first half of the bar, whose end calls
 * ComplateLoading, whose own fill ends by hiding the banners and the overlay object. Both
 * callbacks hold a Handle to the component rather than a raw pointer.
 */
#include "flow/LoadingOverlay.h"

#include "ads/MobAdsNetwork.h"
#include "flow/AdBreak.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/Text.h"
#include "platform/scene/ComponentRegistry.h"

namespace fizzy {

int loading::sceneInd = 0;

FZ_STATIC_RESET(loading) {
  loading::sceneInd = 0;
}

// Without its bar or the object to hide, the overlay would stand over the experiment for good.
FZ_REGISTER(loading) {
  t.field("fillBar", &loading::fillBar, fz::required)
      .field("loadingAd", &loading::loadingAd)
      .field("loading1", &loading::loading1, fz::required)
      .method("ComplateLoading", &loading::ComplateLoading);
}

void loading::Start() {
  adbreak::begin(*this, loadingAd.get());
  if (fz::Image* bar = fillBar.get()) {
    fz::Handle<loading> self(this);
    adbreak::firstHalf(*this, *bar).link([self] { self->ComplateLoading(); }).run();
  }
  // Outside the check above, so it runs with or without a bar.
  adbreak::showSecondBanner();
}

void loading::ComplateLoading() {
  fz::Image* bar = fillBar.get();
  if (!bar) return;
  fz::Handle<loading> self(this);
  adbreak::secondHalf(*this, *bar)
      .link([self] {
        // Looked up when the fill ends, not when it starts; without an ad network the overlay is
        // still hidden.
        auto* ads = MobAdsNetwork::instance.get();
        if (ads) ads->HideBanner();
        if (auto* shown = self->loading1.get()) shown->setActive(false);
        if (ads) ads->HideCustomBanner();
      })
      .run();
}

}  // namespace fizzy
