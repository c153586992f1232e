/*
 * Requests an interstitial and hands the callback either the new ad or the error, never both.
 * Showing it passes no reward callback.
 */
#include "platform/ads/InterstitialAd.h"

#include "platform/ads/MobileAds.h"

namespace fz {

void InterstitialAd::load(MobileAds& ads, const std::string& adUnitId, const AdRequest& request,
                          LoadCallback callback) {
  // Holds the SDK object weakly, so a waiting request does not keep it alive.
  requestLoad(ads, AdFormat::Interstitial, adUnitId, request,
              [weak = ads.weak_from_this(), adUnitId, callback = std::move(callback)](
                  int number, std::optional<AdError> error) {
                // Without a callback no ad object is made.
                if (!callback) return;
                if (error) return callback(nullptr, std::move(error));
                callback(std::shared_ptr<InterstitialAd>(
                             new InterstitialAd(weak, AdFormat::Interstitial, number, adUnitId)),
                         std::nullopt);
              });
}

void InterstitialAd::show() {
  showAd(nullptr);
}

}  // namespace fz
