/*
 * Takes a full-screen ad from its load request to its end. A load gets its number from MobileAds
 * and its answer through a timer there; a show marks the ad as used and hands it to the overlay,
 * which later calls back for the reward and the close. Opened and failed events go through
 * zero-delay timers, so handlers run after the showing call has returned. The ad holds the SDK
 * weakly, and showing does nothing once the SDK is gone.
 */
#include "platform/adsdk/FullScreenAd.h"

#include "platform/adsdk/MobileAds.h"
#include "platform/core/Trace.h"

namespace fz {

FullScreenAd::FullScreenAd(std::weak_ptr<MobileAds> ads, AdFormat format, int number,
                           std::string adUnitId)
    : ads_(std::move(ads)), format_(format), number_(number), adUnitId_(std::move(adUnitId)) {}

std::string FullScreenAd::responseInfo() const {
  return "test network, " + adFormatName(format_) + " " + std::to_string(number_) + ", unit " +
         adUnitId_;
}

void FullScreenAd::requestLoad(MobileAds& ads, AdFormat format, const std::string& adUnitId,
                               const AdRequest& request, Answered answered) {
  const int number = ads.nextNumber(format);
  // The waiting answer sits in a timer owned by ads itself, so the captured reference is still
  // valid when the lambda runs.
  ads.sendRequest(
      format, number, adUnitId, request,
      [&ads, format, number, answered = std::move(answered)](std::optional<AdError> error) {
        ads.traceAnswer(format, number, error);
        answered(ads.weak_from_this(), number, std::move(error));
      });
}

void FullScreenAd::showAd(std::function<void(const AdReward&)> reward) {
  auto ads = ads_.lock();
  if (!ads) return;
  if (!canShowAd())
    return reportShowFailure(
        {AdErrorCode::AdNotReady, destroyed_ ? "ad was destroyed" : "ad was already shown"});
  // Tested before shown_ is set, so an ad refused because another is up stays unused and can be
  // shown later.
  if (ads->overlay().busy())
    return reportShowFailure({AdErrorCode::AdAlreadyShowing, "another ad is showing"});
  shown_ = true;
  reward_ = std::move(reward);
  ads->trace(format_, "show", number_);
  ads->overlay().present(shared_from_this());
  // The timer holds the ad weakly and tests destroyed_ again, because the ad may be destroyed
  // between this call and the frame that raises the event.
  ads->after(0, [weak = weak_from_this()] {
    if (auto self = weak.lock(); self && !self->destroyed_)
      self->onAdFullScreenContentOpened.raise();
  });
}

void FullScreenAd::reportShowFailure(AdError error) {
  auto ads = ads_.lock();
  if (!ads) return;
  ads->trace(format_, "show-failed", number_, Trace::quote(error.message));
  ads->after(0, [weak = weak_from_this(), error = std::move(error)] {
    if (auto self = weak.lock(); self && !self->destroyed_)
      self->onAdFullScreenContentFailed.raise(error);
  });
}

void FullScreenAd::rewardEarned() {
  auto ads = ads_.lock();
  if (!ads || destroyed_) return;
  ads->trace(format_, "reward", number_);
  if (reward_) reward_(AdReward{});
}

void FullScreenAd::contentClosed() {
  auto ads = ads_.lock();
  if (!ads || destroyed_) return;
  ads->trace(format_, "closed", number_);
  onAdFullScreenContentClosed.raise();
}

void FullScreenAd::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  auto ads = ads_.lock();
  if (!ads) return;
  ads->trace(format_, "destroy", number_);
  // Compares identity, so destroying an ad that is not on the screen leaves the showing one alone.
  if (ads->overlay().showing() == this) ads->overlay().dismiss();
  onAdFullScreenContentOpened.clear();
  onAdFullScreenContentClosed.clear();
  onAdFullScreenContentFailed.clear();
  reward_ = nullptr;
}

}  // namespace fz
