#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/adsdk/FullScreenAd.h"

namespace fz {

// A full-screen ad shown between two moments of the game.
//
//   InterstitialAd::load(ads, unit, AdRequest{}, [](auto ad, auto error) { ... });
//   if (ad->canShowAd()) ad->show();
//   ad->onAdFullScreenContentClosed += [] { ... };
class InterstitialAd : public FullScreenAd {
 public:
  // Runs on the main thread when the network answers: an ad and no error, or no ad and the
  // error.
  using LoadCallback =
      std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error)>;

  static void load(MobileAds& ads, const std::string& adUnitId, const AdRequest& request,
                   LoadCallback callback);

  void show();

 private:
  using FullScreenAd::FullScreenAd;
};

}  // namespace fz
