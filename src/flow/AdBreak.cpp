/*
 * Runs the two timed halves of the break and the calls around them. No state is kept here: the
 * audio and ad managers are looked up at each call, and their step is skipped when there is none.
 */
#include "flow/AdBreak.h"

#include "ads/MobAdsNetwork.h"
#include "audio/AudioManager.h"
#include "platform/core/Engine.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/Text.h"
#include "platform/tween/Tween.h"

namespace fizzy::adbreak {

namespace {
constexpr float kHalfSeconds = 2.0f;

fz::Tween fillTo(fz::Image& bar, float amount) {
  return fz::fill(bar, amount, kHalfSeconds).ease(fz::Ease::Linear);
}
}  // namespace

void begin(fz::Component& owner, fz::Text* caption, const std::vector<std::string>& letFinish) {
  // With no names to spare this is KillAllSounds.
  if (auto* registry = AudioManager::instance.get()) registry->KillAllSoundsButOneShots(letFinish);
  // Offline, or without a caption, the text stays as it was.
  if (owner.engine().device().networkReachable && caption) {
    caption->textKey = "loading.ad";
    caption->translate();
  }
}

// The bar is emptied at the call itself, not when the chain runs; secondHalf() never resets it, so
// it must follow this one.
fz::Chain firstHalf(fz::Component& owner, fz::Image& bar) {
  bar.fillAmount = 0;
  return fz::chain(owner).link(fillTo(bar, 0.5f)).link([] {
    if (auto* ads = MobAdsNetwork::instance.get()) ads->ShowInterstitial();
  });
}

fz::Chain secondHalf(fz::Component& owner, fz::Image& bar) {
  return fz::chain(owner).link(fillTo(bar, 1.0f));
}

void showSecondBanner() {
  if (auto* ads = MobAdsNetwork::instance.get()) {
    ads->HideBanner();
    ads->ShowCustomBanner();
  }
}

}  // namespace fizzy::adbreak
