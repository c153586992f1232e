/*
 * Ties the shared load and show steps to the rewarded format, which makes the overlay count
 * towards a reward.
 */
#include "platform/adsdk/RewardedAd.h"

#include "platform/adsdk/MobileAds.h"

namespace fz {

void RewardedAd::load(MobileAds& ads, const std::string& adUnitId, const AdRequest& request,
                      LoadCallback callback) {
  loadAs<RewardedAd>(ads, AdFormat::Rewarded, adUnitId, request, std::move(callback));
}

void RewardedAd::show(RewardCallback userEarnedReward) {
  showAd(std::move(userEarnedReward));
}

}  // namespace fz
