/*
 * Loads rewarded ads through the shared loadAs helper; showing one moves the caller's reward
 * callback on to showAd.
 */
#include "platform/ads/RewardedAd.h"

#include "platform/ads/MobileAds.h"

namespace fz {

void RewardedAd::load(MobileAds& ads, const std::string& adUnitId, const AdRequest& request,
                      LoadCallback callback) {
  loadAs<RewardedAd>(ads, AdFormat::Rewarded, adUnitId, request, std::move(callback));
}

void RewardedAd::show(RewardCallback userEarnedReward) {
  showAd(std::move(userEarnedReward));
}

}  // namespace fz
