#include <gtest/gtest.h>

#include "ads/MobAdsNetwork.h"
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

TEST(MobAdsNetwork, FirstReadySlotIsShownAndOnlyItIsReloadedAfterItCloses) {
  GameHarness game(kScene, withAds("fill"));
  game.advance(1.5);
  MobAdsNetwork& ads = *MobAdsNetwork::instance.get();
  ASSERT_TRUE(ads.initialized);
  for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(ads.interstitialReady(slot)) << slot;
  game.clearTrace();
  ads.ShowInterstitial();
  game.advance(3.0);  // shown, closed by itself, reloaded
  EXPECT_TRUE(game.traced("ad interstitial show 1"));
  EXPECT_TRUE(game.traced("log info \"Interstitial ad1 full screen content closed.\""));
  EXPECT_EQ(count(game, "ad interstitial load "), 1);
  EXPECT_TRUE(ads.interstitialReady(0));
}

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
