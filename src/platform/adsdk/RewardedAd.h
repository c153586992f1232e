#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/adsdk/FullScreenAd.h"

namespace fz {

// A full-screen ad that grants a reward when it has been shown to its end
// (TestAdTimings::rewardedSeconds); closed sooner, it grants nothing. The reward runs before
// the closed event.
//
//   RewardedAd::load(ads, unit, AdRequest{}, [](auto ad, auto error) { ... });
//   if (ad->canShowAd()) ad->show([](const AdReward& reward) { ... });
class RewardedAd : public FullScreenAd {
 public:
  using LoadCallback =
      std::function<void(std::shared_ptr<RewardedAd> ad, std::optional<AdError> error)>;
  using RewardCallback = std::function<void(const AdReward& reward)>;

  static void load(MobileAds& ads, const std::string& adUnitId, const AdRequest& request,
                   LoadCallback callback);

  void show(RewardCallback userEarnedReward);
  AdReward reward() const { return AdReward{}; }

 private:
  using FullScreenAd::FullScreenAd;
};

}  // namespace fz
