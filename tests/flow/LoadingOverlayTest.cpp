#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/MobAdsNetwork.h"
#include "audio/AudioManager.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/Text.h"
#include "platform/scene/SceneLoader.h"
#include "support/GameHarness.h"

namespace {

using testing_support::GameHarness;

// A small experiment scene (tests/data/overlay/experiment.json) that holds the overlay the way
// the lemon battery and the rainbow do, with a button behind it; it stands in at build index 4.
class OverlayScene {
 public:
  static constexpr int kIndex = 4;

  explicit OverlayScene(fizzy::Options options = {}) : game(2, options) {
    game.engine.setSceneSource([this](fz::Engine& engine, int index) {
      if (index == kIndex)
        return loader.loadFile(engine, FIZZY_TEST_DATA_DIR "/overlay/experiment.json", index);
      return loader.load(engine, index);
    });
    game.engine.loadScene(kIndex);
    game.advance(1.0);  // the ad SDK starts and the banner comes up
  }

  GameHarness game;
  fz::SceneLoader loader{FIZZY_BUILD_CONTENT_DIR};

  fz::GameObject& overlay() const { return *game.find("Loading Overlay"); }
  // What the step that starts the break does.
  void show() { overlay().setActive(true); }
  bool shown() const { return overlay().activeInHierarchy(); }
  float fill() const { return game.component<fz::Image>("Overlay Fill")->fillAmount; }
  // Runs the game until the overlay has hidden itself; false if it never does.
  bool waitUntilHidden(double patience = 10.0) {
    for (double waited = 0; shown() && waited < patience; waited += 0.1) game.advance(0.1);
    return !shown();
  }
  static fizzy::MobAdsNetwork& ads() { return *fizzy::MobAdsNetwork::instance.get(); }
  static bool sounding(const std::string& name) {
    for (const auto& sound : fizzy::AudioManager::instance->sounds)
      if (sound.name == name) return sound.source->isPlaying();
    ADD_FAILURE() << "no sound " << name;
    return false;
  }
};

TEST(LoadingOverlay, WaitsHiddenUntilAStepShowsIt) {
  OverlayScene s;
  ASSERT_EQ(s.game.scene(), OverlayScene::kIndex);
  EXPECT_FALSE(s.shown());
  EXPECT_EQ(s.game.eventsStartingWith("ad interstitial show").size(), 0u);
}

TEST(LoadingOverlay, ShowingItStopsTheEffectSoundsButNotTheMusic) {
  OverlayScene s;
  fizzy::playSound("in");
  fizzy::playSound("powder");
  s.game.frames(1);
  ASSERT_TRUE(s.sounding("in"));
  ASSERT_TRUE(s.sounding("powder"));
  s.show();
  s.game.frames(1);
  EXPECT_FALSE(s.sounding("in"));
  EXPECT_FALSE(s.sounding("powder"));
  EXPECT_TRUE(fizzy::AudioManager::instance->musicPlaying());
}

TEST(LoadingOverlay, FillsInTwoHalvesWithAnInterstitialBetweenThenHidesItselfAndBothBanners) {
  OverlayScene s;
  ASSERT_TRUE(s.ads().bannerShowing());
  s.show();
  s.game.advance(1.0);
  EXPECT_NEAR(s.fill(), 0.25f, 0.02f);
  EXPECT_EQ(s.game.component<fz::Text>("Overlay Caption")->text, "LOADING AD...");
  EXPECT_FALSE(s.ads().bannerShowing());
  EXPECT_TRUE(s.ads().customBannerShowing());
  EXPECT_EQ(s.game.eventsStartingWith("ad interstitial show").size(), 0u);
  s.game.advance(1.1);
  EXPECT_EQ(s.game.eventsStartingWith("ad interstitial show").size(), 1u);
  EXPECT_TRUE(s.shown());
  ASSERT_TRUE(s.waitUntilHidden());
  EXPECT_FLOAT_EQ(s.fill(), 1.0f);
  EXPECT_FALSE(s.ads().bannerShowing());
  EXPECT_FALSE(s.ads().customBannerShowing());
  EXPECT_EQ(s.game.scene(), OverlayScene::kIndex);  // the experiment goes on underneath
}

TEST(LoadingOverlay, WhileShownItTakesEveryPressMeantForTheExperiment) {
  OverlayScene s;
  s.show();
  s.game.frames(1);
  ASSERT_TRUE(s.game.tapAt("Behind"));  // the overlay is over it
  s.game.frames(2);
  ASSERT_EQ(s.game.scene(), OverlayScene::kIndex);
  ASSERT_TRUE(s.waitUntilHidden());
  ASSERT_TRUE(s.game.click("Behind"));
  EXPECT_TRUE(s.game.waitForScene(2, 0.5));
}

TEST(LoadingOverlay, AStoppedClockFreezesItsBar) {
  OverlayScene s;
  s.show();
  s.game.advance(1.0);
  const float halfWay = s.fill();
  s.game.engine.time().timeScale = 0;  // what the pause panel does
  s.game.advance(6.0);
  EXPECT_FLOAT_EQ(s.fill(), halfWay);
  EXPECT_TRUE(s.shown());
  EXPECT_EQ(s.game.eventsStartingWith("ad interstitial show").size(), 0u);
  s.game.engine.time().timeScale = 1;
  s.game.advance(1.1);
  EXPECT_EQ(s.game.eventsStartingWith("ad interstitial show").size(), 1u);
  EXPECT_TRUE(s.waitUntilHidden());
}

TEST(LoadingOverlay, OfflineItKeepsItsCaptionAndStillHidesItselfAfterFourSeconds) {
  fizzy::Options offline;
  offline.offline = true;
  OverlayScene s(offline);
  const std::string caption = s.game.engine.strings().text("loading.step");
  s.show();
  s.game.advance(3.8);
  EXPECT_TRUE(s.shown());
  EXPECT_EQ(s.game.component<fz::Text>("Overlay Caption")->text, caption);
  s.game.advance(0.4);
  EXPECT_FALSE(s.shown());
  EXPECT_FALSE(s.ads().bannerShowing());
  EXPECT_FALSE(s.ads().customBannerShowing());
}

// An overlay with no bar to fill and no object to hide would never go away: the content check
// refuses it, naming both fields, and the scene does not start.
TEST(LoadingOverlay, TheContentCheckWantsItsBarAndTheObjectItHides) {
  fz::Engine engine;
  const fz::SceneLoader loader{FIZZY_BUILD_CONTENT_DIR};
  const fz::SceneLoadResult result =
      loader.loadFile(engine, FIZZY_TEST_DATA_DIR "/overlay/bare-overlay.json", 4);
  EXPECT_EQ(result.scene, nullptr);
  EXPECT_EQ(result.errors,
            (std::vector<std::string>{
                "scenes/bare-overlay.json: Bare overlay: loading: \"fillBar\" is not set",
                "scenes/bare-overlay.json: Bare overlay: loading: \"loading1\" is not set"}));
}

}  // namespace
