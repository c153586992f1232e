/*
 * Loads interstitial and rewarded ads into an engine rig and checks what covers the screen, when
 * the game stands still and what takes an ad down again. A typical case gets a loaded ad from the
 * rig, which has already hooked journal handlers to its events, then calls show(), moves time or
 * input forward and compares the outcome. The journal holds what the handlers were told, while the
 * trace holds what was recorded by the ad code, including the load steps from before the handlers
 * existed. The rig starts headless, where an ad closes itself after a set time, so cases about the
 * close button switch that off before they show anything.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/adsdk/AdRig.h"
#include "platform/adsdk/FullScreenAdOverlay.h"
#include "platform/adsdk/InterstitialAd.h"
#include "platform/adsdk/RewardedAd.h"
#include "platform/nodes/Canvas.h"
#include "platform/nodes/Text.h"

namespace fz {
namespace {

// Counts the frames in which the game itself runs.
class Ticker : public Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

// The journal handlers capture this rig by address, so it has to stay in place and outlive the ads
// it watches. The cases declare the rig first, which makes their ads go away before it does.
struct FullScreenRig : AdRig {
  std::vector<std::string> journal;  // the ads' events as their handlers saw them

  template <class Ad>
  std::shared_ptr<Ad> loaded(const char* unit) {
    // The callback writes into this local by reference, so the function keeps running frames until
    // the answer is in. A failed load leaves it null, which fails the expectation below and hands
    // null to the caller.
    std::shared_ptr<Ad> result;
    Ad::load(ads, unit, AdRequest{},
             [&result](std::shared_ptr<Ad> ad, std::optional<AdError>) { result = ad; });
    EXPECT_TRUE(runUntil([&] { return result != nullptr; }));
    // Handlers go on before the caller can show the ad, so the opened event is not missed.
    if (result) watch(*result);
    return result;
  }
  std::shared_ptr<InterstitialAd> interstitial() {
    return loaded<InterstitialAd>("ca-app-pub-3940256099942544/1033173712");
  }
  std::shared_ptr<RewardedAd> rewarded() {
    return loaded<RewardedAd>("ca-app-pub-3940256099942544/5224354917");
  }
  void watch(FullScreenAd& ad) {
    // The name is built once, for example "interstitial 1", and captured by value. The handlers
    // therefore never touch the ad itself and still work when it is being destroyed during its own
    // event.
    const std::string name = adFormatName(ad.format()) + " " + std::to_string(ad.number());
    ad.onAdFullScreenContentOpened += [this, name] { journal.push_back(name + " opened"); };
    ad.onAdFullScreenContentClosed += [this, name] { journal.push_back(name + " closed"); };
    ad.onAdFullScreenContentFailed +=
        [this, name](const AdError& e) { journal.push_back(name + " failed " + e.message); };
  }
  // The number comes from the caller, not from the ad, so a case can tell which callback was run.
  // The expected text "rewarded 1 reward 10 Reward" relies on the amount being an integer, because
  // std::to_string would print a double as 10.000000.
  RewardedAd::RewardCallback rewardNote(int number) {
    return [this, number](const AdReward& reward) {
      journal.push_back("rewarded " + std::to_string(number) + " reward " +
                        std::to_string(reward.amount) + " " + reward.type);
    };
  }
  // The ad's objects are looked up in the persistent scene, not in the scene the game objects
  // belong to. The result is null once the ad has been taken down, which the cases use as proof of
  // removal.
  GameObject* overlay(const std::string& name) {
    return t.engine.persistentScene().find(name, false);
  }
};

TEST(InterstitialAd, ShowCoversTheScreenFreezesTheGameAndClosesItselfWhenHeadless) {
  FullScreenRig rig;
  auto& ticker = rig.t.make("Game").addComponent<Ticker>();
  auto ad = rig.interstitial();
  ASSERT_TRUE(ad);
  EXPECT_TRUE(ad->canShowAd());
  rig.t.frames(1);
  // Both baselines are read directly before show() with no frame in between, so any later change
  // means the game ran behind the ad.
  const int updatesBefore = ticker.updates;
  const double gameTimeBefore = rig.engine().time().time;

  ad->show();
  // These checks run before any frame has passed: show() itself has to use the ad up, suspend the
  // engine and build the overlay.
  EXPECT_FALSE(ad->canShowAd());
  EXPECT_TRUE(rig.engine().suspended());
  EXPECT_EQ(rig.ads.showingAd(), ad.get());
  GameObject* picture = rig.overlay("Ad interstitial 1");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getComponent<Canvas>()->sortingLayerName, "Drag");
  EXPECT_GE(picture->getComponent<Canvas>()->sortingOrder, 32000);
  // The label may sit on any text below the canvas, so one exact match among them is enough.
  bool marked = false;
  for (const Text* text : picture->getComponentsInChildren<Text>())
    marked = marked || text->text == "Test ad";
  EXPECT_TRUE(marked);
  EXPECT_NE(rig.overlay("Ad close"), nullptr);

  // Time stops 0.1 s short of the headless limit, and the 0.2 s step further down ends 0.1 s past
  // it. Together they pin the closing moment to within 0.1 s either way.
  rig.t.advance(rig.ads.timings().headlessShowSeconds - 0.1);
  EXPECT_EQ(ticker.updates, updatesBefore) << "the game stands still behind the ad";
  EXPECT_EQ(rig.engine().time().time, gameTimeBefore);
  EXPECT_EQ(rig.journal, (std::vector<std::string>{"interstitial 1 opened"}));

  rig.t.advance(0.2);
  EXPECT_EQ(rig.journal,
            (std::vector<std::string>{"interstitial 1 opened", "interstitial 1 closed"}));
  EXPECT_FALSE(rig.engine().suspended());
  EXPECT_EQ(rig.ads.showingAd(), nullptr);
  EXPECT_EQ(rig.overlay("Ad interstitial 1"), nullptr);
  // The ad may have closed on the last frame of the step above, so one more frame makes sure the
  // ticker had a chance to run again.
  rig.t.frames(1);
  EXPECT_GT(ticker.updates, updatesBefore);
  EXPECT_EQ(rig.adEvents(),
            (std::vector<std::string>{"ad interstitial load 1", "ad interstitial loaded 1",
                                      "ad interstitial show 1", "ad interstitial closed 1"}));
}

TEST(InterstitialAd, AnAdShowsOnlyOnce) {
  FullScreenRig rig;
  auto ad = rig.interstitial();
  ad->show();
  rig.t.advance(rig.ads.timings().headlessShowSeconds + 0.1);
  ad->show();
  EXPECT_FALSE(rig.engine().suspended());
  // The frame in between allows the failure event to arrive later than the show() call that caused
  // it.
  rig.t.frames(1);
  EXPECT_EQ(rig.journal.back(), "interstitial 1 failed ad was already shown");
  EXPECT_TRUE(rig.traced("ad interstitial show-failed 1 \"ad was already shown\""));
}

// A refusal because another ad is up must not use the refused ad up. It still reports that it can
// show, and the same object is shown successfully once the first has closed itself.
TEST(InterstitialAd, ASecondAdCannotShowOverTheFirstButStaysReadyForLater) {
  FullScreenRig rig;
  auto first = rig.interstitial();
  auto second = rig.interstitial();
  first->show();
  second->show();
  rig.t.frames(1);
  EXPECT_EQ(rig.journal.back(), "interstitial 2 failed another ad is showing");
  EXPECT_EQ(rig.ads.showingAd(), first.get());
  EXPECT_TRUE(second->canShowAd());
  rig.t.advance(rig.ads.timings().headlessShowSeconds + 0.1);
  second->show();
  EXPECT_EQ(rig.ads.showingAd(), second.get());
}

TEST(InterstitialAd, DestroyWhileUpTakesItAwayWithoutAClosedEvent) {
  FullScreenRig rig;
  auto ad = rig.interstitial();
  ad->show();
  rig.t.frames(2);
  ad->destroy();
  // Time runs past the moment at which the ad would have closed itself, to catch a closing timer
  // that survived destroy(). The test still holds the ad, so a missing closed event cannot be
  // explained by the object being gone.
  rig.t.advance(rig.ads.timings().headlessShowSeconds + 0.5);
  EXPECT_EQ(rig.journal, (std::vector<std::string>{"interstitial 1 opened"}));
  EXPECT_FALSE(rig.engine().suspended());
  EXPECT_EQ(rig.overlay("Ad interstitial 1"), nullptr);
  EXPECT_FALSE(rig.traced("ad interstitial closed 1"));
}

// With a player at the screen (not headless) the ad stays until its close button is pressed.
TEST(InterstitialAd, InAWindowOnlyTheCloseButtonOrTheBackKeyCloseIt) {
  FullScreenRig rig;
  rig.engine().setHeadless(false);
  auto ad = rig.interstitial();
  ad->show();
  // Ten seconds without input show that no timer closes the ad in a window.
  rig.t.advance(10);
  rig.tap({0, 0});
  rig.tap({-900, 500});
  EXPECT_EQ(rig.ads.showingAd(), ad.get()) << "only the close button closes it";
  rig.tap(FullScreenAdOverlay::kCloseButtonCentre);
  EXPECT_EQ(rig.ads.showingAd(), nullptr);
  EXPECT_EQ(rig.journal.back(), "interstitial 1 closed");

  // Ads are numbered per rig in the order they are loaded, so this one's events carry the number
  // 2.
  auto other = rig.interstitial();
  other->show();
  rig.t.frames(1);
  rig.back();
  EXPECT_EQ(rig.ads.showingAd(), nullptr);
  EXPECT_EQ(rig.journal.back(), "interstitial 2 closed");
}

// A script driving a window has nobody to press the close button either.
TEST(InterstitialAd, InAWindowDrivenByAScriptItClosesItself) {
  FullScreenRig rig;
  rig.engine().setHeadless(false);
  // With the window flag alone the ad would wait for a player; the scripted flag brings the
  // headless closing time back.
  rig.engine().setScripted(true);
  auto ad = rig.interstitial();
  ad->show();
  rig.t.advance(rig.ads.timings().headlessShowSeconds + 0.1);
  EXPECT_EQ(rig.ads.showingAd(), nullptr);
  EXPECT_EQ(rig.journal.back(), "interstitial 1 closed");
}

// Three incomplete presses are tried before a full tap: one that began before the ad was up, one
// released off the button and one begun off it. Each must leave the ad showing, so both ends of
// the press count.
TEST(InterstitialAd, ThePressMustBeginAndEndOnTheCloseButton) {
  FullScreenRig rig;
  rig.engine().setHeadless(false);
  auto ad = rig.interstitial();
  rig.press(FullScreenAdOverlay::kCloseButtonCentre);  // held from before the ad
  ad->show();
  rig.t.frames(3);
  rig.release();
  EXPECT_EQ(rig.ads.showingAd(), ad.get());
  rig.press(FullScreenAdOverlay::kCloseButtonCentre);
  rig.engine().input().pointerScreen = {960, 540};  // slides off before letting go
  rig.release();
  EXPECT_EQ(rig.ads.showingAd(), ad.get());
  rig.press({0, 0});
  // press() takes canvas units, while pointerScreen is in screen pixels. The button's centre is
  // scaled by 0.01 to world units, so 100 canvas units make 1 world unit, and the camera then
  // turns that into pixels.
  rig.engine().input().pointerScreen =
      rig.engine().service<Camera>().worldToScreen(FullScreenAdOverlay::kCloseButtonCentre * 0.01f);
  rig.release();
  EXPECT_EQ(rig.ads.showingAd(), ad.get());
  rig.tap(FullScreenAdOverlay::kCloseButtonCentre);
  EXPECT_EQ(rig.ads.showingAd(), nullptr);
}

// ---- rewarded ads ------------------------------------------------------------------------------

TEST(RewardedAd, ClosedBeforeItsEndItGrantsNothing) {
  FullScreenRig rig;
  rig.engine().setHeadless(false);
  auto ad = rig.rewarded();
  ad->show(rig.rewardNote(1));
  // The ad is closed half a second before the reward is due.
  rig.t.advance(rig.ads.timings().rewardedSeconds - 0.5);
  rig.tap(FullScreenAdOverlay::kCloseButtonCentre);
  // Another full length is run after the close, well past the original end, so a reward timer that
  // was left running would show up in the journal.
  rig.t.advance(rig.ads.timings().rewardedSeconds);
  EXPECT_EQ(rig.journal, (std::vector<std::string>{"rewarded 1 opened", "rewarded 1 closed"}));
  EXPECT_FALSE(rig.traced("ad rewarded reward 1"));
}

TEST(RewardedAd, ShownToItsEndItGrantsTheRewardBeforeItCloses) {
  FullScreenRig rig;
  rig.engine().setHeadless(false);
  auto ad = rig.rewarded();
  ad->show(rig.rewardNote(1));
  // The reward is tied to the playing time, not to the close: it is in the journal while the ad is
  // still up, and the closed event follows only after the back key.
  rig.t.advance(rig.ads.timings().rewardedSeconds + 0.1);
  EXPECT_EQ(rig.journal,
            (std::vector<std::string>{"rewarded 1 opened", "rewarded 1 reward 10 Reward"}));
  EXPECT_EQ(rig.ads.showingAd(), ad.get()) << "it waits for the player to close it";
  rig.back();
  EXPECT_EQ(rig.journal.back(), "rewarded 1 closed");
  EXPECT_EQ(rig.adEvents(), (std::vector<std::string>{"ad rewarded load 1", "ad rewarded loaded 1",
                                                      "ad rewarded show 1", "ad rewarded reward 1",
                                                      "ad rewarded closed 1"}));
}

TEST(RewardedAd, HeadlessItPlaysToItsEndThenClosesItself) {
  FullScreenRig rig;
  auto ad = rig.rewarded();
  ad->show(rig.rewardNote(1));
  rig.t.advance(rig.ads.timings().headlessShowSeconds + 0.1);
  EXPECT_EQ(rig.ads.showingAd(), ad.get()) << "a rewarded ad is longer than the headless time";
  // This adds the ad's full length to the time already run, so its end and its own closing both
  // fall inside the step.
  rig.t.advance(rig.ads.timings().rewardedSeconds);
  EXPECT_EQ(rig.journal,
            (std::vector<std::string>{"rewarded 1 opened", "rewarded 1 reward 10 Reward",
                                      "rewarded 1 closed"}));
  EXPECT_FALSE(rig.engine().suspended());
}

TEST(RewardedAd, ACloseHandlerMayLoadTheNextAdAndDropTheOldOne) {
  FullScreenRig rig;
  auto ad = rig.rewarded();
  std::shared_ptr<RewardedAd> next;
  // The handler lets go of the test's pointer while the ad is still raising the event, then goes
  // on to use its captures, so the running handler has to outlive the reset. The journal's handler
  // was subscribed earlier and has already noted the close by then.
  ad->onAdFullScreenContentClosed += [&] {
    ad->destroy();
    ad.reset();
    RewardedAd::load(
        rig.ads, "unit", AdRequest{},
        [&next](std::shared_ptr<RewardedAd> loaded, std::optional<AdError>) { next = loaded; });
  };
  ad->show(rig.rewardNote(1));
  ASSERT_TRUE(rig.runUntil([&] { return next != nullptr; }));
  EXPECT_EQ(next->number(), 2);
  EXPECT_TRUE(next->canShowAd());
  // The next ad was loaded without the rig's helper and has no journal handlers, so the first ad's
  // close stays the last entry.
  EXPECT_EQ(rig.journal.back(), "rewarded 1 closed");
}

}  // namespace
}  // namespace fz
