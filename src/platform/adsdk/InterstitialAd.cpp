/*
 * Ties the shared load and show steps to the interstitial format; showing passes an empty reward
 * callback, which rewardEarned() would skip.
 */
#include "platform/adsdk/InterstitialAd.h"

#include "platform/adsdk/MobileAds.h"

namespace fz {

void InterstitialAd::load(MobileAds& ads, const std::string& adUnitId, const AdRequest& request,
                          LoadCallback callback) {
  loadAs<InterstitialAd>(ads, AdFormat::Interstitial, adUnitId, request, std::move(callback));
}

void InterstitialAd::show() {
  showAd(nullptr);
}

}  // namespace fz
