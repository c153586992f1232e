#include "platform/ads/RewardedAd.h"

#include "platform/ads/MobileAds.h"

namespace fz {

void RewardedAd::load(MobileAds& ads, const std::string& adUnitId, const AdRequest& request,
                      LoadCallback callback) {
  requestLoad(ads, AdFormat::Rewarded, adUnitId, request,
              [weak = ads.weak_from_this(), adUnitId, callback = std::move(callback)](
                  int number, std::optional<AdError> error) {
                if (!callback) return;
                if (error) return callback(nullptr, std::move(error));
                callback(std::shared_ptr<RewardedAd>(
                             new RewardedAd(weak, AdFormat::Rewarded, number, adUnitId)),
                         std::nullopt);
              });
}

void RewardedAd::show(RewardCallback userEarnedReward) {
  showAd(std::move(userEarnedReward));
}

}  // namespace fz
