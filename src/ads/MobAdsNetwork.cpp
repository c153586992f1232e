/*
 * Runs the banners, the interstitials and the rewarded ad through one manager kept across scene
 * loads. Awake claims the shared instance, Start begins the SDK, and the SDK's completion, moved
 * to the main thread, asks for every ad. Each request drops the ad it replaces, and its answer
 * finds the manager through a handle, which may be empty by then. Banner answers follow the stored
 * wanted status; full-screen answers must first match the newest load number. While AdHold holds,
 * starting and requesting return at once and queue nothing.
 */
#include "ads/MobAdsNetwork.h"

#include "ads/AdHold.h"
#include "platform/adsdk/BannerView.h"
#include "platform/adsdk/InterstitialAd.h"
#include "platform/adsdk/MobileAds.h"
#include "platform/adsdk/RewardedAd.h"
#include "platform/core/Engine.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/rating/GrownUpGate.h"
#include "platform/rating/StorePage.h"
#include "platform/scene/ComponentRegistry.h"

namespace fizzy {

fz::Handle<MobAdsNetwork> MobAdsNetwork::instance;

// The unnamed pointer carries no value: its type alone picks the overload for the enum.
inline auto fzEnumNames(AdSizes*) {
  return std::vector<std::pair<AdSizes, std::string>>{{AdSizes::Banner, "Banner"},
                                                      {AdSizes::SmartBanner, "SmartBanner"}};
}
inline auto fzEnumNames(BannerStatus*) {
  return std::vector<std::pair<BannerStatus, std::string>>{{BannerStatus::Show, "Show"},
                                                           {BannerStatus::Hide, "Hide"}};
}

// ShowRewardedAd is overloaded, so the cast below picks the one without arguments.
FZ_REGISTER(MobAdsNetwork) {
  t.field("PackageName", &MobAdsNetwork::PackageName)
      .field("_bannerType", &MobAdsNetwork::_bannerType)
      .field("_bannerPosition", &MobAdsNetwork::_bannerPosition)
      .field("statusOfBanner", &MobAdsNetwork::statusOfBanner)
      .field("Admob_Banner", &MobAdsNetwork::Admob_Banner)
      .field("_customBannerPosition", &MobAdsNetwork::_customBannerPosition)
      .field("statusOfCustomBanner", &MobAdsNetwork::statusOfCustomBanner)
      .field("Admob_Custom_Banner", &MobAdsNetwork::Admob_Custom_Banner)
      .field("Admob_Interstitial1", &MobAdsNetwork::Admob_Interstitial1)
      .field("Admob_Interstitial2", &MobAdsNetwork::Admob_Interstitial2)
      .field("Admob_Interstitial3", &MobAdsNetwork::Admob_Interstitial3)
      .field("Admob_Rewarded", &MobAdsNetwork::Admob_Rewarded)
      .method("InitializeAds", &MobAdsNetwork::InitializeAds)
      .method("ShowBanner", &MobAdsNetwork::ShowBanner)
      .method("HideBanner", &MobAdsNetwork::HideBanner)
      .method("RemoveBanner", &MobAdsNetwork::RemoveBanner)
      .method("ShowCustomBanner", &MobAdsNetwork::ShowCustomBanner)
      .method("HideCustomBanner", &MobAdsNetwork::HideCustomBanner)
      .method("RequestCustomBanner", &MobAdsNetwork::RequestCustomBanner)
      .method("ShowInterstitial", &MobAdsNetwork::ShowInterstitial)
      .method("CreateAndLoadRewardedAd", &MobAdsNetwork::CreateAndLoadRewardedAd)
      .method("ShowRewardedAd",
              static_cast<void (MobAdsNetwork::*)()>(&MobAdsNetwork::ShowRewardedAd))
      .method("ShowRewardedAdWithStoredActions", &MobAdsNetwork::ShowRewardedAdWithStoredActions)
      .method("RateUs", &MobAdsNetwork::RateUs);
}

namespace {
// The slots' own log lines, as players' bug reports quote them.
struct SlotLines {
  // The failed and loaded lines are beginnings, to which the error message or the response info is
  // appended; the closed line is logged as it stands.
  const char* failed;
  const char* loaded;
  const char* closed;
};
// Indexed by slot number, 0 to 2, in step with interstitials_ and interstitialLoads_.
constexpr SlotLines kSlotLines[3] = {
    {"interstitial ad1 failed to load an ad with error : ",
     "Interstitial ad1 loaded with response : ", "Interstitial ad1 full screen content closed."},
    {"interstitial ad2 failed to load an ad with error : ",
     "Interstitial ad2 loaded with response : ", "Interstitial ad2 full screen content closed."},
    {"interstitial ad3 failed to load an ad with error : ",
     "Interstitial ad3 loaded with response : ", "Interstitial ad3 full screen content closed."}};

// Lets a banner view or a full-screen ad go and empties its field.
template <class Ad>
void destroyAndReset(std::shared_ptr<Ad>& ad) {
  // An empty field is left alone, so this may be called again. Destroying comes before the reset
  // because the reset drops only this reference, and others may still share the ad.
  if (!ad) return;
  ad->destroy();
  ad.reset();
}

// The manager a load answers to; an ad that arrives after the manager has gone is let go.
MobAdsNetwork* requesterOf(const fz::Handle<MobAdsNetwork>& self, fz::FullScreenAd* loaded) {
  // The ad is null when the load failed, so there may be nothing to let go. Callers stop when they
  // get null back.
  MobAdsNetwork* manager = self.get();
  if (!manager && loaded) loaded->destroy();
  return manager;
}

// What the interstitial slots and the rewarded ad do alike with a load's answer: log it, and
// log a loaded ad's show failures. True when an ad came.
bool acceptLoadAnswer(MobAdsNetwork& manager, fz::FullScreenAd* loaded,
                      const std::optional<fz::AdError>& error, const char* failedLine,
                      const char* loadedLine) {
  // An ad that comes together with an error counts as a failure too. With neither ad nor error,
  // the logged line ends after its beginning.
  if (!loaded || error) {
    manager.engine().log().error(failedLine + (error ? error->message : std::string()));
    return false;
  }
  manager.engine().log().info(loadedLine + loaded->responseInfo());
  // The handler holds a handle and not the reference, because the ad can report a failure after
  // the manager has gone.
  loaded->onAdFullScreenContentFailed +=
      [self = fz::Handle<MobAdsNetwork>(&manager)](const fz::AdError& e) {
        if (MobAdsNetwork* m = self.get()) m->engine().log().info(e.message);
      };
  return true;
}

}  // namespace

fz::MobileAds& MobAdsNetwork::sdk() const {
  return engine().service<fz::MobileAds>();
}

void MobAdsNetwork::Awake() {
  engine().dontDestroyOnLoad(gameObject());
  // The first manager keeps the instance; a later one, such as from a scene loaded again, destroys
  // its own object and leaves the handle untouched.
  if (instance && instance.get() != this) {
    engine().destroy(gameObject());
    return;
  }
  instance = this;
}

void MobAdsNetwork::Start() {
  // A duplicate turned away in Awake must not start the SDK, even if its Start still runs.
  if (instance.get() == this) InitializeAds();
}

void MobAdsNetwork::OnDestroy() {
  // Views and ads belong to the SDK's engine; let them go with the manager.
  destroyAndReset(bannerView);
  destroyAndReset(customBannerView);
  for (auto& slot : interstitials_) destroyAndReset(slot);
  destroyAndReset(rewardedAd);
}

// Asked anew at every start and request, so a call made after the hold has ended goes through.
bool MobAdsNetwork::held() const {
  return engine().service<AdHold>().held();
}

// The SDK is started once per run: the privacy notice, the menu and the manager itself all ask
// for it at start-up, and every start would ask for every ad again.
void MobAdsNetwork::InitializeAds() {
  // A call refused by the hold leaves both flags false, so a later call can still start the SDK.
  // The starting flag covers the time between the call and its completion, when initialized is not
  // yet true.
  if (initialized || starting_ || held()) return;
  starting_ = true;
  fz::Handle<MobAdsNetwork> self(this);
  // Fetched now, so that the completion needs nothing from the manager; the handle is resolved
  // only in the posted work, on the main thread.
  fz::MainThreadQueue* queue = &sdk().mainThread();
  // The completion may come on the SDK's own thread: only hand the work over from there.
  sdk().initialize([self, queue] {
    queue->post([self] {
      MobAdsNetwork* manager = self.get();
      if (!manager) return;
      manager->initialized = true;
      manager->starting_ = false;
      manager->RequestBanner();
      manager->RequestCustomBanner();
      manager->RequestInterstitial1();
      manager->RequestInterstitial2();
      manager->RequestInterstitial3();
      manager->CreateAndLoadRewardedAd();
    });
  });
}

void MobAdsNetwork::RequestBanner() {
  if (held()) return;
  destroyAndReset(bannerView);
  const auto size =
      _bannerType == AdSizes::SmartBanner ? fz::AdSize::SmartBanner : fz::AdSize::Banner;
  bannerView = fz::BannerView::create(sdk(), Admob_Banner, size, _bannerPosition);
  fz::Handle<MobAdsNetwork> self(this);
  // Connected before loadAd, so that even an immediate answer finds its handler.
  bannerView->onBannerAdLoaded += [self] {
    if (auto* manager = self.get()) manager->BannerAdLoaded();
  };
  bannerView->loadAd(fz::AdRequest{});
}

void MobAdsNetwork::BannerAdLoaded() {
  // The status is read when the ad arrives, not when it was asked for, so a HideBanner during the
  // load still counts.
  if (statusOfBanner == BannerStatus::Hide) {
    if (bannerView) bannerView->hide();
  } else {
    // The view exists by now, so ShowBanner shows it and does not ask for another.
    ShowBanner();
  }
}

void MobAdsNetwork::RequestCustomBanner() {
  if (held()) return;
  destroyAndReset(customBannerView);
  customBannerView = fz::BannerView::create(sdk(), Admob_Custom_Banner, fz::AdSize::MediumRectangle,
                                            _customBannerPosition);
  fz::Handle<MobAdsNetwork> self(this);
  customBannerView->onBannerAdLoaded += [self] {
    if (auto* manager = self.get()) manager->CustomBannerAdLoaded();
  };
  customBannerView->loadAd(fz::AdRequest{});
}

void MobAdsNetwork::CustomBannerAdLoaded() {
  if (statusOfCustomBanner == BannerStatus::Hide) {
    if (customBannerView) customBannerView->hide();
  } else {
    ShowCustomBanner();
  }
}

// The wanted status is stored first, so a banner still loading follows it once it arrives.
void MobAdsNetwork::ShowBanner() {
  statusOfBanner = BannerStatus::Show;
  // Without a view, the request's answer comes back through BannerAdLoaded, which finds Show
  // stored and shows the banner then.
  if (bannerView)
    bannerView->show();
  else
    RequestBanner();
}

void MobAdsNetwork::HideBanner() {
  statusOfBanner = BannerStatus::Hide;
  if (bannerView) bannerView->hide();
}

void MobAdsNetwork::ShowCustomBanner() {
  statusOfCustomBanner = BannerStatus::Show;
  if (customBannerView)
    customBannerView->show();
  else
    RequestCustomBanner();
}

void MobAdsNetwork::HideCustomBanner() {
  statusOfCustomBanner = BannerStatus::Hide;
  if (customBannerView) customBannerView->hide();
}

// The wanted status stays as it was. With the view gone, the next ShowBanner asks for a new one.
void MobAdsNetwork::RemoveBanner() {
  destroyAndReset(bannerView);
}

// Only the newest load of a slot fills it: an answer to an earlier one, still on its way when the
// slot was asked for again, is let go, so that no ad is left behind unreleased.
void MobAdsNetwork::requestInterstitial(int slot) {
  if (held()) return;
  destroyAndReset(interstitials_[slot]);
  // If two requests raise the count from 4 to 5 and then 6, the answer carrying 5 no longer
  // matches and its ad is destroyed; the one carrying 6 fills the slot.
  const int load = ++interstitialLoads_[slot];
  fz::Handle<MobAdsNetwork> self(this);
  const std::string& unit = slot == 0   ? Admob_Interstitial1
                            : slot == 1 ? Admob_Interstitial2
                                        : Admob_Interstitial3;
  fz::InterstitialAd::load(
      sdk(), unit, fz::AdRequest{},
      [self, slot, load](std::shared_ptr<fz::InterstitialAd> loaded,
                         std::optional<fz::AdError> error) {
        MobAdsNetwork* manager = requesterOf(self, loaded.get());
        if (!manager) return;
        if (load != manager->interstitialLoads_[slot]) {
          if (loaded) loaded->destroy();
          return;
        }
        const SlotLines& lines = kSlotLines[slot];
        // A failed load leaves the slot empty and is not retried here.
        if (!acceptLoadAnswer(*manager, loaded.get(), error, lines.failed, lines.loaded)) return;
        manager->interstitials_[slot] = loaded;
        // Closing the ad asks for the slot's next one, so that it can be ready before the next
        // show.
        loaded->onAdFullScreenContentClosed += [self, slot] {
          if (MobAdsNetwork* m = self.get()) {
            m->engine().log().info(kSlotLines[slot].closed);
            m->requestInterstitial(slot);
          }
        };
      });
}

void MobAdsNetwork::ShowInterstitial() {
  // Slots are tried in order and one call shows at most one ad: with slot 0 empty and slots 1 and
  // 2 ready, slot 1 is shown. With none ready, all three are asked for again and this call shows
  // nothing.
  for (auto& slot : interstitials_) {
    if (slot && slot->canShowAd()) {
      slot->show();
      return;
    }
  }
  RequestInterstitial1();
  RequestInterstitial2();
  RequestInterstitial3();
}

void MobAdsNetwork::CreateAndLoadRewardedAd() {
  if (held()) return;
  destroyAndReset(rewardedAd);
  // Numbered like the interstitial loads: an answer to an earlier request is dropped before it can
  // touch the flag or the field.
  const int load = ++rewardedLoads_;
  fz::Handle<MobAdsNetwork> self(this);
  fz::RewardedAd::load(
      sdk(), Admob_Rewarded, fz::AdRequest{},
      [self, load](std::shared_ptr<fz::RewardedAd> loaded, std::optional<fz::AdError> error) {
        MobAdsNetwork* manager = requesterOf(self, loaded.get());
        if (!manager) return;
        if (load != manager->rewardedLoads_) {
          if (loaded) loaded->destroy();
          return;
        }
        // A failed newest load sets the flag to false, which sends ShowRewardedAdWithStoredActions
        // down its failure path.
        manager->isRewardedAdLoaded = acceptLoadAnswer(
            *manager, loaded.get(), error, "Rewarded ad failed to load an ad with error : ",
            "Rewarded ad loaded with response : ");
        if (!manager->isRewardedAdLoaded) return;
        manager->rewardedAd = loaded;
        loaded->onAdFullScreenContentClosed += [self] {
          if (MobAdsNetwork* m = self.get()) {
            m->CreateAndLoadRewardedAd();
            m->engine().log().info("Rewarded ad full screen content closed.");
          }
        };
      });
}

void MobAdsNetwork::showRewarded(std::function<void()> onReward) {
  if (!rewardedAd) {
    // A reload is under way: nothing to show yet.
    engine().log().info("Rewarded ad is not ready: it is loading");
    return;
  }
  if (!rewardedAd->canShowAd()) return;
  // The callback runs when the ad grants its reward, not when it opens or closes. An empty
  // function is allowed.
  rewardedAd->show([onReward](const fz::AdReward&) {
    if (onReward) onReward();
  });
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> success, std::function<void()> fail) {
  // Both actions are replaced together and stay stored after use, so the version without arguments
  // can run them again.
  successAction = std::move(success);
  failAction = std::move(fail);
  ShowRewardedAdWithStoredActions();
}

void MobAdsNetwork::ShowRewardedAdWithStoredActions() {
  if (!isRewardedAdLoaded) {
    // The fail action runs within this call, before the new load is asked for.
    if (failAction)
      failAction();
    else
      engine().log().info("No rewarded ad, and no action was given for that case");
    CreateAndLoadRewardedAd();
    return;
  }
  fz::Handle<MobAdsNetwork> self(this);
  showRewarded([self] {
    MobAdsNetwork* manager = self.get();
    // The action is looked up when the reward comes, so one stored while the ad is showing is the
    // one that runs.
    if (manager && manager->successAction) manager->successAction();
  });
}

void MobAdsNetwork::ShowRewardedAd() {
  // A call that finds no ad to show only starts a load; the ad is not shown by itself when it
  // arrives.
  if (!rewardedAd || !rewardedAd->canShowAd()) {
    CreateAndLoadRewardedAd();
    return;
  }
  showRewarded([] {});
}

// The store page leaves the game: only a grown-up's right answer opens it.
void MobAdsNetwork::RateUs() {
  engine().service<fz::GrownUpGate>().askThenOpen(fz::storePage(engine().device(), PackageName));
}

bool MobAdsNetwork::bannerLoaded() const {
  return bannerView && bannerView->isLoaded();
}
bool MobAdsNetwork::bannerShowing() const {
  return bannerView && bannerView->isShowing();
}
bool MobAdsNetwork::customBannerShowing() const {
  return customBannerView && customBannerView->isShowing();
}
bool MobAdsNetwork::interstitialReady(int slot) const {
  // The range is checked before indexing, so slot -1 or 3 gives false.
  return slot >= 0 && slot < 3 && interstitials_[slot] && interstitials_[slot]->canShowAd();
}

}  // namespace fizzy
