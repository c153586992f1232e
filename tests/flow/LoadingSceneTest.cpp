#include <gtest/gtest.h>

#include "ads/MobAdsNetwork.h"
#include "flow/LoadingScene.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/Text.h"
#include "support/GameHarness.h"

namespace {

using fizzy::LoadingScene;
using testing_support::GameHarness;

TEST(LoadingScene, FillsInTwoHalvesWithAnInterstitialBetweenThenLoadsThePendingScene) {
  GameHarness game(1);
  auto* bar = game.component<fz::Image>("Fill");
  ASSERT_NE(bar, nullptr);
  game.advance(1.0);
  EXPECT_NEAR(bar->fillAmount, 0.25f, 0.02f);
  EXPECT_EQ(game.component<fz::Text>("Caption")->text, "LOADING AD...");
  EXPECT_EQ(game.eventsStartingWith("ad interstitial show").size(), 0u);
  game.advance(1.1);
  EXPECT_EQ(game.eventsStartingWith("ad interstitial show").size(), 1u);
  const double before = game.engine.time().time;
  ASSERT_TRUE(game.waitForScene(0));
  EXPECT_GE(game.engine.time().time, 4.0 - 1e-3);
  EXPECT_GT(game.engine.time().time, before);  // the second half ran after the ad
  auto* ads = fizzy::MobAdsNetwork::instance.get();
  ASSERT_NE(ads, nullptr);
  EXPECT_FALSE(ads->bannerShowing());
  EXPECT_FALSE(ads->customBannerShowing());
}

TEST(LoadingScene, OfflineKeepsTheCaptionAndStillAsksForAnInterstitialAndLoads) {
  fizzy::Options offline;
  offline.offline = true;
  GameHarness game(1, offline);
  const std::string caption = game.component<fz::Text>("Caption")->text;
  EXPECT_NE(caption, "LOADING AD...");
  game.advance(2.1);
  // No ad is ready, so asking for one requests all three slots again.
  EXPECT_GE(game.eventsStartingWith("ad interstitial load ").size(), 3u);
  EXPECT_EQ(game.component<fz::Text>("Caption")->text, caption);
  EXPECT_TRUE(game.waitForScene(0, 3.0));
}

TEST(LoadingScene, ThePendingIndexOutlivesTheLoad) {
  GameHarness game(9);
  LoadingScene::goTo(game.engine, 3);
  ASSERT_TRUE(game.waitForScene(3));
  EXPECT_EQ(LoadingScene::sceneInd, 3);
  game.engine.loadScene(1);  // a second load of scene 1 without a new write
  ASSERT_TRUE(game.waitForScene(1));
  EXPECT_TRUE(game.waitForScene(3));
}

TEST(LoadingScene, APendingIndexThatNamesNoSceneIsRefusedWithAnErrorLine) {
  GameHarness game(1);
  LoadingScene::sceneInd = 42;
  game.advance(8.0);
  EXPECT_EQ(game.scene(), 1);
  EXPECT_FALSE(game.engine.stopped());
  bool logged = false;
  for (const auto& e : game.eventsStartingWith("log error"))
    logged = logged || e.find("no scene 42") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
