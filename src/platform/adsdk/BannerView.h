#pragma once
#include <memory>
#include <string>

#include "platform/adsdk/AdError.h"
#include "platform/adsdk/AdPosition.h"
#include "platform/adsdk/AdRequest.h"
#include "platform/adsdk/AdSize.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace fz {

class GameObject;
class MobileAds;

// A banner at a fixed place on the screen. Like a phone SDK's banner it is visible from the
// start: it appears as soon as an ad has loaded unless hide() was called; show() and hide()
// may come before the load and hold for it. A shown banner is drawn over the game, above
// everything but a full-screen ad, as a clearly marked test banner.
//
//   banner = BannerView::create(ads, unit, AdSize::Banner, AdPosition::Bottom);
//   banner->onBannerAdLoaded += [] { ... };
//   banner->loadAd(AdRequest{});
//
// Keep the view in a shared_ptr and drop it before the engine goes; dropping it destroys it.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  static std::shared_ptr<BannerView> create(MobileAds& ads, std::string adUnitId, AdSize size,
                                            AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  // A load answers on the main thread with onBannerAdLoaded or onBannerAdLoadFailed. A later
  // load replaces an earlier one that has not answered yet; a failed load keeps the ad the
  // view already has.
  void loadAd(const AdRequest& request);
  void show();
  void hide();
  // Takes the banner off the screen for good; no events follow.
  void destroy();

  int number() const { return number_; }
  const std::string& adUnitId() const { return adUnitId_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  bool isLoaded() const { return loaded_; }
  bool isVisible() const { return visible_; }  // wanted visibility: not hidden
  bool isShowing() const { return loaded_ && visible_ && !destroyed_; }  // on the screen
  bool destroyed() const { return destroyed_; }

  Event<> onBannerAdLoaded;
  Event<const AdError&> onBannerAdLoadFailed;

 private:
  BannerView(std::weak_ptr<MobileAds> ads, int number, std::string adUnitId, AdSize size,
             AdPosition position);

  void answered(int load, std::optional<AdError> error);
  void refreshPicture();
  void buildPicture();

  std::weak_ptr<MobileAds> ads_;
  int number_;
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  bool loaded_ = false;
  bool visible_ = true;
  bool destroyed_ = false;
  int loadsSent_ = 0;  // only the answer to the latest load counts
  Handle<GameObject> picture_;
};

}  // namespace fz
