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

void fillTo(fz::Component& owner, fz::Image& bar, float amount, std::function<void()> then) {
  fz::Handle<fz::Component> alive(&owner);
  fz::fill(bar, amount, kHalfSeconds)
      .ease(fz::Ease::Linear)
      .onComplete([alive, then = std::move(then)] {
        if (alive) then();
      })
      .play();
}
}  // namespace

void start(fz::Component& owner, fz::Image* bar, fz::Text* caption, std::function<void()> halfway) {
  if (auto* registry = AudioManager::instance.get()) registry->KillAllSounds();
  if (owner.engine().device().networkReachable && caption) caption->text = "LOADING AD...";
  if (bar) {
    bar->fillAmount = 0;
    fillTo(owner, *bar, 0.5f, [halfway = std::move(halfway)] {
      // The break does not wait for the advertisement: without a ready one nothing shows.
      if (auto* ads = MobAdsNetwork::instance.get()) ads->ShowInterstitial();
      halfway();
    });
  }
  if (auto* ads = MobAdsNetwork::instance.get()) {
    ads->HideBanner();
    ads->ShowCustomBanner();
  }
}

void fillRest(fz::Component& owner, fz::Image* bar, std::function<void()> full) {
  if (bar) fillTo(owner, *bar, 1.0f, std::move(full));
}

}  // namespace fizzy::adbreak
