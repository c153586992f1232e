#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ads/MobAdsNetwork.h"
#include "flow/MainMenuDevice.h"
#include "platform/adsdk/MobileAds.h"
#include "platform/adsdk/TestAdNetwork.h"
#include "support/GameHarness.h"

namespace {

using fizzy::MobAdsNetwork;
using testing_support::GameHarness;

// The finale scene holds the registry and the ad manager like every scene.
constexpr int kScene = 9;

fizzy::Options withAds(const std::string& mode) {
  fizzy::Options o;
  o.ads = mode;
  return o;
}

int count(const GameHarness& game, const std::string& prefix) {
  return static_cast<int>(game.eventsStartingWith(prefix).size());
}

// The SDK starts once per run, however often and whenever it is asked to: a second start would
// ask for every ad again and leave the first answers behind.
struct SecondAsk {
  const char* when;
  double after;  // seconds after the manager's own ask at its scene's start
};

void PrintTo(const SecondAsk& ask, std::ostream* out) {
  *out << ask.when;
}

class AlreadyStarted : public ::testing::TestWithParam<SecondAsk> {};

TEST_P(AlreadyStarted, ASecondAskStartsNothingAndAsksForNoAd) {
  GameHarness game(kScene, withAds("fill"));
  game.frames(1);
  MobAdsNetwork& ads = *MobAdsNetwork::instance.get();
  ASSERT_EQ(game.timesTraced("ad sdk initialise"), 1);
  game.advance(GetParam().after);
  ASSERT_EQ(ads.initialized, GetParam().after > 0.6);
  ads.InitializeAds();
  game.advance(2.0);
  EXPECT_TRUE(ads.initialized);
  EXPECT_EQ(game.timesTraced("ad sdk initialise"), 1);
  EXPECT_EQ(count(game, "ad banner load "), 2);  // the banner and the second banner
  EXPECT_EQ(count(game, "ad interstitial load "), 3);
  EXPECT_EQ(count(game, "ad rewarded load "), 1);
}

INSTANTIATE_TEST_SUITE_P(MobAdsNetwork, AlreadyStarted,
                         ::testing::Values(SecondAsk{"in the same frame", 0},
                                           SecondAsk{"while the SDK starts", 0.3},
                                           SecondAsk{"once it has started", 1.5}),
                         [](const auto& info) { return std::to_string(info.index); });

// The slots are tried in turn; the one whose ad closes, and only that one, asks for a new ad. Slot
// N shows when the slots before it have shown their ads and their new loads failed.
class SlotReload : public ::testing::TestWithParam<int> {};

TEST_P(SlotReload, TheSlotWhoseAdClosedAndNoOtherLoadsAgain) {
  const int shown = GetParam();  // 1 to 3
  GameHarness game(kScene, withAds("fill"));
  game.advance(1.5);
  MobAdsNetwork& ads = *MobAdsNetwork::instance.get();
  for (int slot = 0; slot < 3; ++slot) ASSERT_TRUE(ads.interstitialReady(slot)) << slot;
  auto& network = game.engine.service<fz::MobileAds>().network();
  network.setMode(fz::AdNetworkMode::NoFill);
  for (int earlier = 1; earlier < shown; ++earlier) {
    ads.ShowInterstitial();
    game.advance(3.0);  // shown, closed by itself, its new load failed
  }
  network.setMode(fz::AdNetworkMode::Fill);
  game.clearTrace();

  ads.ShowInterstitial();
  game.advance(3.0);  // shown, closed by itself, loaded again
  const std::string n = std::to_string(shown);
  EXPECT_EQ(game.eventsStartingWith("ad interstitial show "),
            std::vector<std::string>{"ad interstitial show " + n});  // the slot's first ad
  EXPECT_TRUE(game.traced("log info \"Interstitial ad" + n + " full screen content closed.\""));
  EXPECT_EQ(count(game, "ad interstitial load "), 1);
  for (int slot = 1; slot <= 3; ++slot) {
    const std::string loaded = "log info \"Interstitial ad" + std::to_string(slot) + " loaded";
    EXPECT_EQ(count(game, loaded), slot == shown ? 1 : 0) << "slot " << slot;
    // Earlier slots stay empty after their failed loads; later ones keep their first ads.
    EXPECT_EQ(ads.interstitialReady(slot - 1), slot >= shown) << "slot " << slot;
  }
}

INSTANTIATE_TEST_SUITE_P(MobAdsNetwork, SlotReload, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "slot" + std::to_string(info.param); });

// The second banner belongs to the loading screens; it never stands over the menu or the
// carousel, whether it loads there or was showing when the scene began.
struct HiddenSecondBanner {
  const char* where;
  int startScene;
  fz::AdNetworkMode network;
  int thenScene;  // loaded directly (as the menu's Play does) once the second banner shows; -1:
                  // none
};

void PrintTo(const HiddenSecondBanner& c, std::ostream* out) {
  *out << c.where;
}

class SecondBannerHidden : public ::testing::TestWithParam<HiddenSecondBanner> {};

TEST_P(SecondBannerHidden, TheSecondBannerIsNotShown) {
  const HiddenSecondBanner& c = GetParam();
  fizzy::MainMenuDevice device;
  ASSERT_TRUE(device.start().click("OK")) << "the first start's notice";
  GameHarness& game = device.start(c.startScene);  // a later start: the ads start at once
  game.engine.service<fz::MobileAds>().network().setMode(c.network);
  MobAdsNetwork& ads = *MobAdsNetwork::instance.get();
  if (c.thenScene >= 0) {
    game.advance(1.5);
    ads.ShowCustomBanner();
    game.frames(2);
    ASSERT_TRUE(ads.customBannerShowing());
    game.engine.loadScene(c.thenScene);
    ASSERT_TRUE(game.waitForScene(c.thenScene));
  }
  game.advance(8.0);  // long enough for a slow second banner to arrive
  EXPECT_FALSE(ads.customBannerShowing());
  EXPECT_EQ(ads.statusOfCustomBanner, fizzy::BannerStatus::Hide);
  EXPECT_TRUE(game.traced("ad banner loaded 2")) << "the second banner never loaded";
  if (game.scene() == 0) {
    EXPECT_TRUE(ads.bannerShowing()) << "the notice's close shows the banner";
  }
}

INSTANTIATE_TEST_SUITE_P(
    MobAdsNetwork, SecondBannerHidden,
    ::testing::Values(
        HiddenSecondBanner{"the menu of a later start", 0, fz::AdNetworkMode::Fill, -1},
        HiddenSecondBanner{"the menu, the second banner loading late", 0, fz::AdNetworkMode::Slow,
                           -1},
        HiddenSecondBanner{"the carousel, arriving while it shows", 9, fz::AdNetworkMode::Fill, 2}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(MobAdsNetwork, AnEmptySlotIsSkipped) {
  GameHarness game(kScene, withAds("fill"));
  game.advance(1.5);
  MobAdsNetwork& ads = *MobAdsNetwork::instance.get();
  auto& network = game.engine.service<fz::MobileAds>().network();
  network.setMode(fz::AdNetworkMode::NoFill);  // slot 1's reload after its showing fails
  ads.ShowInterstitial();
  game.advance(3.0);
  EXPECT_FALSE(ads.interstitialReady(0));
  EXPECT_TRUE(
      game.traced("log error \"interstitial ad1 failed to load an ad with error : no fill\""));
  game.clearTrace();
  ads.ShowInterstitial();
  game.frames(2);
  EXPECT_TRUE(game.traced("ad interstitial show 2"));  // slot 2 holds the ad of load 2
}

TEST(MobAdsNetwork, WithoutReadySlotsEveryShowRequestsAllThree) {
  GameHarness game(kScene, withAds("nofill"));
  MobAdsNetwork& ads = *MobAdsNetwork::instance.get();
  game.frames(2);
  ASSERT_FALSE(ads.initialized);
  game.clearTrace();
  ads.ShowInterstitial();  // before the SDK has finished starting
  EXPECT_EQ(count(game, "ad interstitial load "), 3);
  game.advance(1.5);
  for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(ads.interstitialReady(slot));
  game.clearTrace();
  ads.ShowInterstitial();
  EXPECT_EQ(count(game, "ad interstitial load "), 3);
  EXPECT_EQ(count(game, "ad interstitial show"), 0);
}

TEST(MobAdsNetwork, BannerFollowsTheWantedStatusEvenWhileLoading) {
  GameHarness game(kScene, withAds("slow"));
  MobAdsNetwork& ads = *MobAdsNetwork::instance.get();
  game.advance(0.7);  // initialised; the banners are loading for several seconds
  ASSERT_TRUE(ads.initialized);
  ads.HideBanner();
  game.advance(8.0);
  EXPECT_TRUE(ads.bannerLoaded());
  EXPECT_FALSE(ads.bannerShowing());
  ads.ShowBanner();
  game.frames(2);
  EXPECT_TRUE(ads.bannerShowing());
}

TEST(MobAdsNetwork, RewardAfterAFailedLoadRunsTheFailActionAndLoadsAgain) {
  GameHarness game(kScene, withAds("nofill"));
  game.advance(1.5);
  MobAdsNetwork& ads = *MobAdsNetwork::instance.get();
  ASSERT_FALSE(ads.rewardedAdLoaded());
  int failed = 0, rewarded = 0;
  game.clearTrace();
  ads.ShowRewardedAd([&] { ++rewarded; }, [&] { ++failed; });
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(count(game, "ad rewarded load "), 1);
}

TEST(MobAdsNetwork, RewardRunsOnlyAfterAWholeShowing) {
  GameHarness game(kScene, withAds("fill"));
  game.advance(1.5);
  MobAdsNetwork& ads = *MobAdsNetwork::instance.get();
  ASSERT_TRUE(ads.rewardedAdLoaded());
  int rewarded = 0;
  ads.ShowRewardedAd([&] { ++rewarded; }, [] {});
  game.advance(2.0);
  EXPECT_EQ(rewarded, 0);
  game.advance(4.0);
  EXPECT_EQ(rewarded, 1);
}

TEST(MobAdsNetwork, OfflineEveryLoadFailsAndTheGameGoesOn) {
  fizzy::Options o;
  o.offline = true;
  GameHarness game(kScene, o);
  game.advance(2.0);
  EXPECT_TRUE(
      game.traced("log error \"interstitial ad1 failed to load an ad with error : no network\""));
  EXPECT_TRUE(
      game.traced("log error \"Rewarded ad failed to load an ad with error : no network\""));
  EXPECT_FALSE(MobAdsNetwork::instance->bannerShowing());
  EXPECT_TRUE(game.click("Home")) << game.error();
}

TEST(MobAdsNetwork, SecondManagerRemovesItselfAndTheFirstStays) {
  GameHarness game(kScene);
  game.advance(0.2);
  MobAdsNetwork* first = MobAdsNetwork::instance.get();
  ASSERT_TRUE(game.click("Home")) << game.error();
  ASSERT_TRUE(game.waitForScene(1));
  game.frames(2);
  EXPECT_EQ(MobAdsNetwork::instance.get(), first);
  EXPECT_EQ(game.engine.findObjectsOfType<MobAdsNetwork>().size(), 1u);
}

}  // namespace
