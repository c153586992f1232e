/*
 * Drives banner views through load, hide, show, destroy and scene changes on a headless engine,
 * and checks the reported events, the SDK's trace lines and the picture in the persistent scene. A
 * typical test calls loadAd, then lets virtual time pass with settle() until the answer is due.
 * Being loaded and being shown are checked apart, since a hidden banner can hold an ad. The last
 * tests compare placement with a table and read position names from scene text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/adsdk/AdRig.h"
#include "platform/adsdk/BannerView.h"
#include "platform/nodes/Canvas.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/Text.h"
#include "platform/scene/ComponentRegistry.h"

namespace fz {
namespace {

// Banner numbers start afresh with each rig, so the first view made in a test is banner 1. The
// callbacks hold a pointer to the rig, so the rig is declared before the view and outlives it.
struct BannerRig : AdRig {
  std::vector<std::string> events;  // "loaded" / "failed <text>" as the view reports them

  std::shared_ptr<BannerView> make(AdSize size = AdSize::Banner,
                                   AdPosition position = AdPosition::Bottom) {
    auto view = BannerView::create(ads, "ca-app-pub-3940256099942544/6300978111", size, position);
    view->onBannerAdLoaded += [this] { events.push_back("loaded"); };
    view->onBannerAdLoadFailed +=
        [this](const AdError& e) { events.push_back("failed " + e.message); };
    return view;
  }
  // The extra 0.1 s takes the clock past the normal load time; a load in Slow mode needs
  // slowLoadSeconds instead.
  void settle() { t.advance(ads.timings().loadSeconds + 0.1); }

  // The banner's picture as the renderer finds it: an active object of the persistent scene.
  GameObject* picture(int number) {
    // Null stands for a missing object and for an inactive one alike, so the tests that need the
    // object gone look it up with find() themselves.
    GameObject* object = t.engine.persistentScene().find("Ad banner " + std::to_string(number));
    return object && object->activeInHierarchy() ? object : nullptr;
  }
};

TEST(BannerView, ShowsItselfOnceLoadedAsAClearlyMarkedTestBannerAboveEverything) {
  BannerRig rig;
  auto view = rig.make();
  view->loadAd(AdRequest{});
  EXPECT_FALSE(view->isLoaded());
  EXPECT_EQ(rig.picture(1), nullptr) << "nothing on the screen before an ad has come";
  rig.settle();

  EXPECT_EQ(rig.events, (std::vector<std::string>{"loaded"}));
  EXPECT_TRUE(view->isLoaded());
  EXPECT_TRUE(view->isShowing());
  GameObject* picture = rig.picture(1);
  ASSERT_NE(picture, nullptr);
  const Canvas* canvas = picture->getComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingLayerName, "Drag");
  EXPECT_GE(canvas->sortingOrder, 30000);
  const Text* label = picture->getComponentInChildren<Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_NE(label->text.find("Test ad"), std::string::npos);
  // The whole list is compared, so an extra, missing or reordered SDK line fails here.
  EXPECT_EQ(rig.adEvents(), (std::vector<std::string>{"ad banner create 1 banner bottom",
                                                      "ad banner load 1", "ad banner loaded 1"}));
}

TEST(BannerView, HideAndShowTakeItOffAndPutItBack) {
  BannerRig rig;
  auto view = rig.make();
  view->loadAd(AdRequest{});
  rig.settle();
  view->hide();
  EXPECT_FALSE(view->isShowing());
  EXPECT_EQ(rig.picture(1), nullptr);
  view->show();
  EXPECT_TRUE(view->isShowing());
  EXPECT_NE(rig.picture(1), nullptr);
  EXPECT_TRUE(rig.traced("ad banner hide 1"));
  EXPECT_TRUE(rig.traced("ad banner show 1"));
}

// The hide() is remembered while the load is under way: the ad still arrives and is reported, but
// the picture stays off.
TEST(BannerView, AHideBeforeTheAdArrivesHoldsWhenItLoads) {
  BannerRig rig;
  auto view = rig.make();
  view->loadAd(AdRequest{});
  view->hide();
  rig.settle();
  EXPECT_EQ(rig.events, (std::vector<std::string>{"loaded"}));
  EXPECT_TRUE(view->isLoaded());
  EXPECT_FALSE(view->isShowing());
  EXPECT_EQ(rig.picture(1), nullptr);
}

TEST(BannerView, AShowBeforeTheAdArrivesShowsNothingUntilItLoads) {
  BannerRig rig;
  auto view = rig.make();
  // The show() undoes this hide(), so the load that follows puts the banner up without another
  // call.
  view->hide();
  view->show();
  EXPECT_FALSE(view->isShowing());
  EXPECT_EQ(rig.picture(1), nullptr);
  view->loadAd(AdRequest{});
  rig.settle();
  EXPECT_TRUE(view->isShowing());
  EXPECT_NE(rig.picture(1), nullptr);
}

TEST(BannerView, AFailedLoadShowsNothingAndKeepsAnAdAlreadyThere) {
  BannerRig rig;
  rig.ads.network().setMode(AdNetworkMode::NoFill);
  auto view = rig.make();
  view->loadAd(AdRequest{});
  rig.settle();
  EXPECT_EQ(rig.events, (std::vector<std::string>{"failed no fill"}));
  EXPECT_FALSE(view->isShowing());
  EXPECT_EQ(rig.picture(1), nullptr);

  rig.ads.network().setMode(AdNetworkMode::Fill);
  view->loadAd(AdRequest{});
  rig.settle();
  // This second failure comes with an ad already in place, so isShowing() stays true although the
  // last event is a failure.
  rig.ads.network().setMode(AdNetworkMode::NoFill);
  view->loadAd(AdRequest{});
  rig.settle();
  EXPECT_EQ(rig.events, (std::vector<std::string>{"failed no fill", "loaded", "failed no fill"}));
  EXPECT_TRUE(view->isShowing());
}

TEST(BannerView, OnlyTheLatestOfTwoLoadsAnswers) {
  BannerRig rig;
  rig.ads.network().setMode(AdNetworkMode::Slow);
  auto view = rig.make();
  view->loadAd(AdRequest{});
  rig.ads.network().setMode(AdNetworkMode::NoFill);
  view->loadAd(AdRequest{});  // answers first, and is the one that counts
  // Waits beyond the slow load's due time, so a late "loaded" from the first request would have
  // turned up in the events.
  rig.t.advance(rig.ads.timings().slowLoadSeconds + 0.5);
  EXPECT_EQ(rig.events, (std::vector<std::string>{"failed no fill"}));
  EXPECT_FALSE(view->isLoaded());
}

TEST(BannerView, DestroyTakesItAwayForGoodAndSilencesALoadOnItsWay) {
  BannerRig rig;
  auto view = rig.make();
  view->loadAd(AdRequest{});
  rig.settle();
  // This second load is still pending when destroy() runs; settle() then outlasts it, and the list
  // still holds just the first "loaded".
  view->loadAd(AdRequest{});
  view->destroy();
  rig.settle();
  EXPECT_EQ(rig.events, (std::vector<std::string>{"loaded"}));
  EXPECT_EQ(rig.engine().persistentScene().find("Ad banner 1"), nullptr);
  view->show();
  EXPECT_FALSE(view->isShowing());
  EXPECT_FALSE(rig.traced("ad banner show 1"));
  EXPECT_TRUE(rig.traced("ad banner destroy 1"));
}

TEST(BannerView, DroppingTheViewTakesItsPictureAway) {
  BannerRig rig;
  auto view = rig.make();
  view->loadAd(AdRequest{});
  rig.settle();
  // No destroy() is called here: letting go of the test's reference must be enough for the picture
  // to be gone a frame later.
  view.reset();
  rig.t.frames(1);
  EXPECT_EQ(rig.engine().persistentScene().find("Ad banner 1"), nullptr);
}

TEST(BannerView, StaysOnTheScreenAcrossSceneLoads) {
  BannerRig rig;
  auto view = rig.make();
  view->loadAd(AdRequest{});
  rig.settle();
  rig.engine().loadScene(1);
  rig.t.frames(2);
  EXPECT_EQ(rig.engine().currentSceneIndex(), 1);
  EXPECT_NE(rig.picture(1), nullptr);
}

// Centres follow from a 1920 x 1080 picture: the edge minus half the extent. A standard banner at
// the bottom right has x = 960 - 320 = 640 and y = -(540 - 50) = -490; a medium rectangle at the
// top right has x = 960 - 300 = 660 and y = 540 - 250 = 290.
struct PlacementCase {
  AdSize size;
  AdPosition position;
  Vec2 centre;  // design pixels from the screen's centre, y up
  Vec2 extent;
};

// Standard banner 640 x 100, smart banner the full 1920 wide, medium rectangle 600 x 500
// (two design pixels per point), each flush with the edges its position names.
const PlacementCase kPlacements[] = {
    {AdSize::Banner, AdPosition::Bottom, {0, -490}, {640, 100}},
    {AdSize::Banner, AdPosition::Top, {0, 490}, {640, 100}},
    {AdSize::Banner, AdPosition::TopLeft, {-640, 490}, {640, 100}},
    {AdSize::Banner, AdPosition::BottomRight, {640, -490}, {640, 100}},
    {AdSize::SmartBanner, AdPosition::Top, {0, 490}, {1920, 100}},
    {AdSize::MediumRectangle, AdPosition::TopRight, {660, 290}, {600, 500}},
    {AdSize::MediumRectangle, AdPosition::BottomLeft, {-660, -290}, {600, 500}},
    {AdSize::MediumRectangle, AdPosition::Center, {0, 0}, {600, 500}},
};

TEST(BannerView, StandsAtItsPositionInItsSize) {
  for (const PlacementCase& c : kPlacements) {
    SCOPED_TRACE(adSizeTraceName(c.size) + " " + adPositionTraceName(c.position));
    BannerRig rig;
    auto view = rig.make(c.size, c.position);
    view->loadAd(AdRequest{});
    rig.settle();
    GameObject* picture = rig.picture(1);
    ASSERT_NE(picture, nullptr);
    const Image* frame = picture->getComponentInChildren<Image>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->size, c.extent);
    // The canvas maps design pixels to world units at 0.01.
    const Vec3 world = frame->transform().position();
    EXPECT_NEAR(world.x * 100, c.centre.x, 0.01);
    EXPECT_NEAR(world.y * 100, c.centre.y, 0.01);
  }
}

// A scene file names a banner's position the way the editor shows it.
class RecordingContext : public LoadContext {
 public:
  // Errors are collected so the test can count and read them; the other overrides ignore
  // references and accept every asset.
  std::vector<std::string> errors;
  void error(const std::string& what) override { errors.push_back(what); }
  void deferReference(const std::string&, Binder) override {}
  bool checkAsset(const std::string&, const std::string&) override { return true; }
  void pushField(const std::string&) override {}
  void popField() override {}
};

TEST(BannerView, PositionsReadFromSceneFilesByName) {
  RecordingContext ctx;
  // Starts at a value other than the expected one, so a read that did nothing would be noticed.
  AdPosition position = AdPosition::Top;
  Codec<AdPosition>::read(position, SceneDocument::parse(R"("BottomRight")").root(), ctx);
  EXPECT_EQ(position, AdPosition::BottomRight);
  EXPECT_TRUE(ctx.errors.empty());
  Codec<AdPosition>::read(position, SceneDocument::parse(R"("Left")").root(), ctx);
  EXPECT_EQ(position, AdPosition::BottomRight) << "a bad name changes nothing";
  // Stops the test on a wrong count, because the next line indexes the first entry.
  ASSERT_EQ(ctx.errors.size(), 1u);
  EXPECT_NE(ctx.errors[0].find("TopLeft"), std::string::npos) << "the message lists the names";
}

}  // namespace
}  // namespace fz
