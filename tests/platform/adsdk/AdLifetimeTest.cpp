/*
 * Checks that ads and the engine can go away in either order. One test closes the engine with an
 * interstitial up, a banner on the screen and further loads pending, then keeps calling the ads
 * through references that outlived it. The other changes scene under a full-screen ad. AdHolder
 * sits on an object kept across scene loads, and its OnDestroy lets the ads go during the
 * close-down.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/adsdk/AdRig.h"
#include "platform/adsdk/BannerView.h"
#include "platform/adsdk/InterstitialAd.h"
#include "platform/adsdk/RewardedAd.h"

namespace fz {
namespace {

// Holds ads the way the game's ad manager does: on an object that survives scene loads, and
// lets them go when it is destroyed.
class AdHolder : public Component {
 public:
  std::shared_ptr<BannerView> banner;
  std::shared_ptr<InterstitialAd> interstitial;
  void OnDestroy() override {
    if (banner) banner->destroy();
    if (interstitial) interstitial->destroy();
  }
};

TEST(AdLifetime, TheEngineClosesDownCleanlyWithAdsOnTheScreenAndLoadsOnTheirWay) {
  // Declared outside the block, so these references are released after the rig, the reverse of the
  // order in the second test.
  std::shared_ptr<InterstitialAd> outlivesTheEngine;
  std::shared_ptr<BannerView> bannerOutlivesTheEngine;
  {
    AdRig rig;
    GameObject& holderObject = rig.t.make("Ad holder");
    rig.engine().dontDestroyOnLoad(holderObject);
    auto& holder = holderObject.addComponent<AdHolder>();
    holder.banner = BannerView::create(rig.ads, "b", AdSize::SmartBanner, AdPosition::Top);
    holder.banner->loadAd(AdRequest{});
    bannerOutlivesTheEngine = BannerView::create(rig.ads, "b", AdSize::Banner, AdPosition::Bottom);
    bannerOutlivesTheEngine->loadAd(AdRequest{});
    InterstitialAd::load(rig.ads, "i", AdRequest{},
                         [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError>) {
                           // The holder and the outer variable share one ad, so the destroy() in
                           // OnDestroy and the one after the block reach the same object.
                           holder.interstitial = ad;
                           outlivesTheEngine = ad;
                         });
    ASSERT_TRUE(rig.runUntil([&] { return holder.interstitial && holder.banner->isShowing(); }));
    holder.interstitial->show();
    rig.t.frames(2);
    holder.banner->loadAd(AdRequest{});  // still on its way at the close
    InterstitialAd::load(rig.ads, "i", AdRequest{}, nullptr);
  }
  // What is left over after the engine has gone is inert, never a crash.
  EXPECT_FALSE(outlivesTheEngine->canShowAd());
  outlivesTheEngine->show();
  outlivesTheEngine->destroy();
  bannerOutlivesTheEngine->show();
  bannerOutlivesTheEngine->hide();
  bannerOutlivesTheEngine.reset();
}

TEST(AdLifetime, AdsSurviveSceneLoadsAndTheFullScreenAdStaysUpThroughOne) {
  AdRig rig;
  std::shared_ptr<InterstitialAd> ad;
  InterstitialAd::load(
      rig.ads, "i", AdRequest{},
      [&](std::shared_ptr<InterstitialAd> loaded, std::optional<AdError>) { ad = loaded; });
  // Waiting for the callback keeps the show() below from running on a null pointer.
  ASSERT_TRUE(rig.runUntil([&] { return ad != nullptr; }));
  ad->show();
  rig.engine().loadScene(2);
  rig.t.frames(1);
  EXPECT_EQ(rig.engine().currentSceneIndex(), 2);
  EXPECT_EQ(rig.ads.showingAd(), ad.get());
  EXPECT_NE(rig.engine().persistentScene().find("Ad interstitial 1", false), nullptr);
}

}  // namespace
}  // namespace fz
