#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/adsdk/AdPosition.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fz {
class BannerView;
class InterstitialAd;
class MobileAds;
class RewardedAd;
}  // namespace fz

namespace fizzy {

enum class AdSizes { Banner = 0, SmartBanner = 1 };
enum class BannerStatus { Show = 0, Hide = 1 };

// Keeps the game's advertisements ready across scene loads: a banner, a second banner of
// medium-rectangle size, three interstitial slots tried in turn and one rewarded ad. While the
// ads are held for the privacy notice (AdHold) nothing reaches the SDK; the banners' wanted
// status is still kept.
class MobAdsNetwork : public fz::Component {
 public:
  static fz::Handle<MobAdsNetwork> instance;

  std::string PackageName = FIZZY_PACKAGE_NAME;
  AdSizes _bannerType = AdSizes::Banner;
  fz::AdPosition _bannerPosition = fz::AdPosition::Bottom;
  BannerStatus statusOfBanner = BannerStatus::Show;
  std::string Admob_Banner = "ca-app-pub-3940256099942544/6300978111";
  fz::AdPosition _customBannerPosition = fz::AdPosition::TopLeft;
  BannerStatus statusOfCustomBanner = BannerStatus::Show;
  std::string Admob_Custom_Banner = "ca-app-pub-3940256099942544/6300978111";
  std::string Admob_Interstitial1 = "ca-app-pub-3940256099942544/1033173712";
  std::string Admob_Interstitial2 = "ca-app-pub-3940256099942544/1033173712";
  std::string Admob_Interstitial3 = "ca-app-pub-3940256099942544/1033173712";
  std::string Admob_Rewarded = "ca-app-pub-3940256099942544/5224354917";
  bool initialized = false;
  std::function<void()> successAction;
  std::function<void()> failAction;

  void InitializeAds();
  void ShowBanner();
  void HideBanner();
  void RemoveBanner();
  void ShowCustomBanner();
  void HideCustomBanner();
  void RequestCustomBanner();
  void ShowInterstitial();
  void CreateAndLoadRewardedAd();
  void ShowRewardedAd(std::function<void()> success, std::function<void()> fail);
  void ShowRewardedAd();
  // Shows the rewarded ad with the actions kept from the last ShowRewardedAd(success, fail).
  void ShowRewardedAdWithStoredActions();
  void RateUs();

  void RequestBanner();
  void RequestInterstitial1() { requestInterstitial(0); }
  void RequestInterstitial2() { requestInterstitial(1); }
  void RequestInterstitial3() { requestInterstitial(2); }

  // What tests and menus may look at.
  bool bannerLoaded() const;
  bool bannerShowing() const;
  bool customBannerShowing() const;
  bool interstitialReady(int slot) const;  // slot 0..2
  bool rewardedAdLoaded() const { return isRewardedAdLoaded; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  fz::MobileAds& sdk() const;
  bool held() const;
  void requestInterstitial(int slot);
  void BannerAdLoaded();
  void CustomBannerAdLoaded();
  void showRewarded(std::function<void()> onReward);

  std::shared_ptr<fz::BannerView> bannerView;
  std::shared_ptr<fz::BannerView> customBannerView;
  std::shared_ptr<fz::InterstitialAd> interstitials_[3];
  std::shared_ptr<fz::RewardedAd> rewardedAd;
  bool isRewardedAdLoaded = false;
  bool starting_ = false;  // the SDK has been asked to start and has not finished yet
  int interstitialLoads_[3] = {0, 0, 0};  // loads asked for per slot: the newest fills it
  int rewardedLoads_ = 0;
};

}  // namespace fizzy
