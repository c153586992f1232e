#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/adsdk/AdError.h"
#include "platform/adsdk/AdFormat.h"
#include "platform/adsdk/AdRequest.h"
#include "platform/adsdk/AdReward.h"
#include "platform/core/Event.h"

namespace fz {

class MobileAds;

// What interstitial and rewarded ads share: an ad that a load brought, shown once over the
// whole screen. While it is up the game stands still (the engine is suspended) and the ad
// takes the pointer; it goes when its close button or the back key is pressed, or, in
// headless runs, by itself after a fixed time (TestAdTimings).
//
// Keep ads in shared_ptrs and drop them before the engine goes.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  AdFormat format() const { return format_; }
  int number() const { return number_; }
  const std::string& adUnitId() const { return adUnitId_; }
  // Where the ad came from, for the log: "test network, interstitial 3, unit ...".
  std::string responseInfo() const;

  // True until the ad has been shown or destroyed.
  bool canShowAd() const { return !shown_ && !destroyed_; }
  bool destroyed() const { return destroyed_; }
  // Releases the ad; an ad on the screen goes at once, without a closed event. No events
  // follow a destroy.
  void destroy();

  Event<> onAdFullScreenContentOpened;
  Event<> onAdFullScreenContentClosed;
  // show() could not show the ad (already shown, destroyed, another ad is up).
  Event<const AdError&> onAdFullScreenContentFailed;

 protected:
  FullScreenAd(std::weak_ptr<MobileAds> ads, AdFormat format, int number, std::string adUnitId);

  // Sends a load of `format` for a unit; `callback` runs on the main thread with an `Ad` (the
  // subclass) that keeps the load's number and no error, or with no ad and the network's error.
  template <class Ad>
  static void loadAs(MobileAds& ads, AdFormat format, const std::string& adUnitId,
                     const AdRequest& request,
                     std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)> callback) {
    requestLoad(ads, format, adUnitId, request,
                [format, adUnitId, callback = std::move(callback)](
                    std::weak_ptr<MobileAds> owner, int number, std::optional<AdError> error) {
                  if (!callback) return;
                  if (error) return callback(nullptr, std::move(error));
                  callback(std::shared_ptr<Ad>(new Ad(std::move(owner), format, number, adUnitId)),
                           std::nullopt);
                });
  }

  // The request under loadAs: `answered` runs on the main thread with the SDK, the number the
  // load was given and the network's error, if any.
  using Answered =
      std::function<void(std::weak_ptr<MobileAds> ads, int number, std::optional<AdError> error)>;
  static void requestLoad(MobileAds& ads, AdFormat format, const std::string& adUnitId,
                          const AdRequest& request, Answered answered);

  // Puts the ad on the screen; `reward` runs when a rewarded ad has been shown to its end.
  void showAd(std::function<void(const AdReward&)> reward);

 private:
  friend class FullScreenAdOverlay;

  // Called by the overlay.
  void rewardEarned();
  void contentClosed();

  void reportShowFailure(AdError error);

  std::weak_ptr<MobileAds> ads_;
  AdFormat format_;
  int number_;
  std::string adUnitId_;
  bool shown_ = false;
  bool destroyed_ = false;
  std::function<void(const AdReward&)> reward_;
};

}  // namespace fz
