#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ads/MobAdsNetwork.h"
#include "audio/AudioManager.h"
#include "flow/LoadingScene.h"
#include "interaction/ExperimentManager.h"
#include "platform/nodes/AudioSource.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/Text.h"
#include "platform/sdl/render/PictureCache.h"
#include "platform/sdl/render/Renderer.h"
#include "platform/sdl/render/SoftwareFrame.h"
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

// The button that leads to the loading scene clicks, and the loading scene starts a frame later:
// the click plays on to its end while everything else but the music stops there.
struct ClickedOnTheWay {
  const char* what;
  int scene;
  const char* before;  // script lines that bring the button into view
  const char* button;  // null: the experiment's Next() itself, as its next button calls it
  const char* sound = "Clicked";
};

void PrintTo(const ClickedOnTheWay& c, std::ostream* out) {
  *out << c.what;
}

class LoadingSceneClick : public ::testing::TestWithParam<ClickedOnTheWay> {};

fz::AudioSource* voiceOf(const std::string& name) {
  for (const fizzy::Sound& sound : fizzy::AudioManager::instance->sounds)
    if (sound.name == name) return sound.source.get();
  return nullptr;
}

TEST_P(LoadingSceneClick, TheClickIsHeardToItsEndAndTheRestStops) {
  const ClickedOnTheWay& c = GetParam();
  GameHarness game(c.scene);
  game.advance(1.2);
  fz::AudioSource* click = voiceOf(c.sound);
  ASSERT_NE(click, nullptr);
  ASSERT_TRUE(game.run(c.before)) << game.error();
  fizzy::playSound("fill");  // a pour left sounding
  game.clearTrace();
  if (c.button) {
    ASSERT_TRUE(game.click(c.button)) << game.error();
  } else {
    auto* manager = game.engine.findObjectOfType<fizzy::ExperimentManager>();
    ASSERT_NE(manager, nullptr);
    manager->Next();
  }
  ASSERT_TRUE(game.traced("sound play \"" + std::string(c.sound) + "\""));
  ASSERT_TRUE(game.waitForScene(1, 0.1));
  game.frames(1);  // the loading scene's first frame
  EXPECT_TRUE(click->isPlaying()) << "the loading scene cut the click short";
  EXPECT_TRUE(game.traced("sound stop \"fill\""));
  EXPECT_TRUE(fizzy::AudioManager::instance->musicPlaying());
  for (int frame = 0; frame < 120 && click->isPlaying(); ++frame) game.frames(1);
  EXPECT_FALSE(click->isPlaying()) << "the click ends by itself";
  EXPECT_FALSE(game.traced("sound stop \"" + std::string(c.sound) + "\""));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, LoadingSceneClick,
    ::testing::Values(ClickedOnTheWay{"a carousel card", 2, "", "Play Balloon"},
                      ClickedOnTheWay{"the pause panel's Home", 3,
                                      "click \"Pause button\"\nwait 0.3\n", "Home"},
                      ClickedOnTheWay{"the pause panel's play", 3,
                                      "click \"Pause button\"\nwait 0.3\n", "Play", "play"},
                      ClickedOnTheWay{"an experiment's next", 3, "", nullptr}),
    [](const auto& info) { return std::to_string(info.index); });

// What a window sees of an arrival through the loading scene, drawn in software every frame
// (`everyFrame`) or only at the arrival: the arrival frame's pixels and the pictures it had to
// rasterise itself.
struct Arrival {
  std::vector<unsigned char> pixels;
  long rasterised = 0;
};

Arrival arriveAt(int scene, bool everyFrame) {
  GameHarness game(0);
  fz::SoftwareFrame frame(480, 270, nullptr);
  LoadingScene::goTo(game.engine, scene);
  bool built = false;
  while (game.scene() != scene && game.engine.time().unscaledTime < 10) {
    game.frames(1);
    built = built || game.engine.preparedScene() != nullptr;
    if (everyFrame && game.scene() != scene) frame.draw(game.engine);
  }
  EXPECT_TRUE(built) << "the loading scene builds scene " << scene << " ahead";
  fz::PictureCache& pictures = frame.renderer().pictures();
  const long before = pictures.rasterizations();
  frame.draw(game.engine);
  SDL_Surface* s = frame.surface();
  const auto* bytes = static_cast<const unsigned char*>(s->pixels);
  return {std::vector<unsigned char>(bytes, bytes + s->pitch * s->h),
          pictures.rasterizations() - before};
}

// The loading scene's seconds build the next scene and rasterise its pictures, so that its first
// frame finds them made; the picture is the one drawn without any of that.
TEST(LoadingScene, TheNextScenesPicturesAreMadeDuringItAndLookTheSame) {
  for (const int scene : {3, 2}) {
    const Arrival cold = arriveAt(scene, false);
    const Arrival prepared = arriveAt(scene, true);
    EXPECT_GT(cold.rasterised, 0) << scene;
    EXPECT_LT(prepared.rasterised, cold.rasterised / 2) << scene;
    EXPECT_TRUE(prepared.pixels == cold.pixels) << "scene " << scene << " looks otherwise";
  }
}

}  // namespace
