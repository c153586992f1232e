/*
 * Forwards the ad calls registered here to the current ad manager and keeps no state of its own.
 * Each call looks the manager up through its shared handle at that moment, so it does nothing when
 * there is no manager.
 */
#include "ads/AdsCallingDemo.h"

#include "ads/MobAdsNetwork.h"
#include "platform/scene/ComponentRegistry.h"

namespace fizzy {

FZ_REGISTER(AdsCallingDemo) {
  t.method("Initialization", &AdsCallingDemo::Initialization)
      .method("ShowIntersititial", &AdsCallingDemo::ShowIntersititial)
      .method("ShowBanner", &AdsCallingDemo::ShowBanner)
      .method("HideBanner", &AdsCallingDemo::HideBanner);
}

void AdsCallingDemo::Initialization() {
  if (auto* ads = MobAdsNetwork::instance.get()) ads->InitializeAds();
}
void AdsCallingDemo::ShowIntersititial() {
  if (auto* ads = MobAdsNetwork::instance.get()) ads->ShowInterstitial();
}
void AdsCallingDemo::ShowBanner() {
  if (auto* ads = MobAdsNetwork::instance.get()) ads->ShowBanner();
}
void AdsCallingDemo::HideBanner() {
  if (auto* ads = MobAdsNetwork::instance.get()) ads->HideBanner();
}

}  // namespace fizzy
