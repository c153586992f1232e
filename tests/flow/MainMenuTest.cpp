#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "audio/AudioManager.h"
#include "flow/GateAnswer.h"
#include "flow/MainMenu.h"
#include "flow/MainMenuDevice.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Image.h"
#include "support/GameHarness.h"

namespace fizzy {
namespace {

using testing_support::GameHarness;

constexpr const char* kOn = "pause-switch-on.svg";
constexpr const char* kOff = "pause-switch-off.svg";
constexpr const char* kClick = "sound play \"Clicked\"";

// The menu as a child finds it once the first start's privacy notice is closed.
class Menu : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.click("OK")) << game.error();
    game.advance(0.5);
    game.clearTrace();
  }

  bool shown(const std::string& name) const {
    const fz::GameObject* object = game.find(name);
    return object && object->activeInHierarchy();
  }
  std::vector<std::string> sounds() const { return game.eventsStartingWith("sound play"); }
  std::string switchPicture(const std::string& button) const {
    return game.component<fz::Image>(button + "/State")->sprite.file;
  }
  AudioManager& registry() const { return *AudioManager::instance.get(); }
  bool sounding(const Sound& entry) const { return entry.source && entry.source->isPlaying(); }
  bool quit() { return game.engine.device().quitRequested(); }

  GameHarness game{0};
};

TEST(MainMenuStart, KeepsTheScreenAwakeWithOneFingerBoilsAndShowsTheSwitchesFromTheRegistry) {
  GameHarness game(0);
  game.frames(1);
  EXPECT_EQ(game.engine.device().sleepTimeout, fz::Device::kSleepNever);
  EXPECT_FALSE(game.engine.device().multiTouchEnabled);
  EXPECT_TRUE(game.traced("sound play \"boil\""));
  EXPECT_EQ(game.component<fz::Image>("Music/State")->sprite.file, kOn);
  EXPECT_EQ(game.component<fz::Image>("Sound/State")->sprite.file, kOn);
}

TEST_F(Menu, BackKeyOpensTheExitQuestionAndTheNextOneClosesItNeverQuitting) {
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(game.back());
    EXPECT_TRUE(shown("Exit panel"));
    EXPECT_TRUE(MainMenu::isActivePanel);
    game.advance(0.6);
    ASSERT_TRUE(game.back());
    EXPECT_FALSE(shown("Exit panel"));
    EXPECT_FALSE(MainMenu::isActivePanel);
  }
  EXPECT_EQ(sounds(), std::vector<std::string>(4, kClick));
  EXPECT_FALSE(quit());
  EXPECT_EQ(game.scene(), 0);
}

TEST_F(Menu, BackKeyClosesTheSettingsPanelToo) {
  ASSERT_TRUE(game.click("Settings")) << game.error();
  ASSERT_TRUE(game.back());
  EXPECT_FALSE(shown("Setting panel"));
  EXPECT_FALSE(shown("Exit panel"));
  EXPECT_FALSE(MainMenu::isActivePanel);
}

TEST(MainMenuNotice, BackKeyDoesNothingWhileThePrivacyNoticeIsOpen) {
  GameHarness game(0);
  game.frames(1);
  game.clearTrace();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.back());
  EXPECT_TRUE(game.find("Privacy panel")->activeInHierarchy());
  EXPECT_FALSE(game.find("Exit panel")->activeInHierarchy());
  EXPECT_FALSE(MainMenu::isActivePanel);
  EXPECT_TRUE(game.eventsStartingWith("sound play").empty());
  EXPECT_FALSE(game.engine.device().quitRequested());
}

// "Yes" is a way out of the game: it quits only behind the grown-up gate's right answer, and
// the back key over the gate closes the gate alone, leaving the question open.
TEST_F(Menu, OnlyTheYesButtonAndAGrownUpLeaveTheGame) {
  ASSERT_TRUE(game.back());
  game.advance(0.6);  // the body unfolds before its buttons can be pressed
  ASSERT_TRUE(game.click("Exit no")) << game.error();
  EXPECT_FALSE(shown("Exit panel"));
  EXPECT_FALSE(MainMenu::isActivePanel);
  ASSERT_TRUE(game.run("click Settings\nwait 0.6\nclick Close\n")) << game.error();
  EXPECT_FALSE(shown("Setting panel"));
  EXPECT_FALSE(quit());

  ASSERT_TRUE(game.run("back\nwait 0.6\nclick \"Exit yes\"\nback\n")) << game.error();
  EXPECT_TRUE(shown("Exit panel"));
  EXPECT_FALSE(quit());
  ASSERT_TRUE(game.click("Exit yes")) << game.error();
  ASSERT_TRUE(game.run(gateAnswerLines(game, false))) << game.error();
  EXPECT_FALSE(quit());
  ASSERT_TRUE(game.run("wait " + std::to_string(fz::GrownUpGate::kPauseSeconds + 0.5) +
                       "\nclick \"Exit yes\"\n"))
      << game.error();
  ASSERT_TRUE(game.run(gateAnswerLines(game, true))) << game.error();
  EXPECT_TRUE(quit());
}

// Both panels open the same way: the body starts folded flat and unfolds to its full height in
// half a second, its z scale left at 0.
struct OpenCase {
  const char* name;
  const char* panel;
  std::function<bool(GameHarness&)> open;
};

class MenuPanels : public Menu, public testing::WithParamInterface<OpenCase> {};

TEST_P(MenuPanels, OpenWithAClickAndUnfoldTheirBody) {
  const OpenCase& c = GetParam();
  ASSERT_TRUE(c.open(game)) << game.error();
  ASSERT_TRUE(shown(c.panel));
  EXPECT_TRUE(MainMenu::isActivePanel);
  EXPECT_EQ(sounds(), std::vector<std::string>{kClick});
  const fz::Transform& body = *game.find(c.panel)->transform().children().front();
  EXPECT_EQ(body.gameObject().name, "Body");
  EXPECT_LT(std::abs(body.localScale().y), 0.2f);
  game.advance(0.25);
  const float halfway = body.localScale().y;
  EXPECT_GT(halfway, 0.2f);
  EXPECT_LT(halfway, 0.9f);
  game.advance(0.35);
  EXPECT_EQ(body.localScale(), (fz::Vec3{1, 1, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Panels, MenuPanels,
    testing::Values(OpenCase{"Settings", "Setting panel",
                             [](GameHarness& g) { return g.click("Settings"); }},
                    OpenCase{"Exit", "Exit panel", [](GameHarness& g) { return g.back(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Menu, PlayGoesStraightToTheCarousel) {
  ASSERT_TRUE(game.click("Play")) << game.error();
  EXPECT_EQ(game.scene(), 2);
  EXPECT_TRUE(game.traced(kClick));
  EXPECT_EQ(game.eventsStartingWith("scene load"), std::vector<std::string>{"scene load 2"});
}

// The store page leaves the game: the rate button clicks and asks the grown-up gate, and only
// its right answer opens the page; a wrong one closes the gate and opens nothing.
TEST_F(Menu, RateOpensTheStorePageOnlyBehindTheGrownUpGate) {
  const std::string storeOpened = std::string("url open \"") + FIZZY_STORE_WEB_URL + "\"";
  ASSERT_TRUE(game.run("click Settings\nwait 0.6\n")) << game.error();
  game.clearTrace();
  ASSERT_TRUE(game.click("Rate")) << game.error();
  EXPECT_EQ(sounds(), std::vector<std::string>{kClick});
  ASSERT_TRUE(game.engine.service<fz::GrownUpGate>().showing());
  ASSERT_TRUE(game.run(gateAnswerLines(game, false))) << game.error();
  EXPECT_FALSE(game.traced(storeOpened));
  EXPECT_FALSE(game.engine.service<fz::GrownUpGate>().showing());

  ASSERT_TRUE(
      game.run("wait " + std::to_string(fz::GrownUpGate::kPauseSeconds + 0.5) + "\nclick Rate\n"))
      << game.error();
  EXPECT_FALSE(game.traced(storeOpened));
  ASSERT_TRUE(game.run(gateAnswerLines(game, true))) << game.error();
  EXPECT_EQ(game.timesTraced(storeOpened), 1);
  EXPECT_TRUE(game.find("Setting panel")->activeInHierarchy()) << "the menu stays as it was";
}

// The sums Rate's gate asks in one run of the game, opened and closed again `times` times.
std::vector<int> rateGateSums(const std::vector<std::string>& args, int times) {
  GameHarness game(0, parseOptions(args).options);
  std::vector<int> sums;
  if (!game.run("click OK\nwait 0.5\nclick Settings\nwait 0.6\n")) return sums;
  for (int i = 0; i < times; ++i) {
    if (!game.click("Rate")) break;
    const auto& question = game.engine.service<fz::GrownUpGate>().question();
    sums.push_back(question ? question->sum() : -1);
    game.back();
  }
  return sums;
}

// Without --seed, each opening of the gate asks anew; --seed N asks the same sums every run.
TEST(MainMenuGate, AsksNewSumsUnlessTheCommandLineGivesASeed) {
  const std::vector<int> unseeded = rateGateSums({}, 6);
  ASSERT_EQ(unseeded.size(), 6u);
  EXPECT_GE(std::set<int>(unseeded.begin(), unseeded.end()).size(), 2u);
  const std::vector<int> seeded = rateGateSums({"--seed", "27"}, 3);
  ASSERT_EQ(seeded.size(), 3u);
  EXPECT_EQ(seeded, rateGateSums({"--seed", "27"}, 3));
}

// Entry 0 is the music; every music switch also stops entry 1. Muting keeps what sounds going.
TEST_F(Menu, MusicSwitchStopsAndRestartsTheMusicAndSoundSwitchOnlyMutes) {
  const Sound& music = registry().sounds[0];
  const Sound& second = registry().sounds[1];
  ASSERT_TRUE(game.run("click Settings\nwait 0.6\n")) << game.error();
  registry().Play(second.name);
  ASSERT_TRUE(sounding(music) && sounding(second));

  ASSERT_TRUE(game.click("Music")) << game.error();
  EXPECT_FALSE(sounding(music));
  EXPECT_FALSE(sounding(second));
  EXPECT_EQ(switchPicture("Music"), kOff);

  registry().Play(second.name);
  ASSERT_TRUE(game.click("Music")) << game.error();
  EXPECT_TRUE(sounding(music));
  EXPECT_FALSE(sounding(second));
  EXPECT_EQ(switchPicture("Music"), kOn);

  registry().Play(second.name);
  ASSERT_TRUE(game.click("Sound")) << game.error();
  EXPECT_TRUE(registry().isSoundMute);
  EXPECT_TRUE(sounding(second));
  EXPECT_EQ(switchPicture("Sound"), kOff);
}

TEST_F(Menu, WhileMutedNoButtonClicksAndTheUnmutePressItselfIsHeard) {
  ASSERT_TRUE(game.run("click Settings\nwait 0.6\n")) << game.error();
  game.clearTrace();
  ASSERT_TRUE(game.click("Sound")) << game.error();
  ASSERT_TRUE(registry().isSoundMute);
  // Every other control of the menu, each once its panel has unfolded.
  ASSERT_TRUE(game.run(R"(click Rate
click "Gate close"
click Music
click Music
click Close
back
wait 0.6
click "Exit no"
click Settings
wait 0.6
click Privacy
click OK
)")) << game.error();
  EXPECT_FALSE(game.traced(kClick));  // the music switch still starts the music itself

  game.clearTrace();
  ASSERT_TRUE(game.click("Sound")) << game.error();
  EXPECT_FALSE(registry().isSoundMute);
  EXPECT_EQ(sounds(), std::vector<std::string>{kClick});
  EXPECT_EQ(switchPicture("Sound"), kOn);
}

// The switches stay as a player set them from one start of the game to the next on the same
// data folder: music switched off does not play, sound switched off plays nothing.
TEST(MainMenuSwitches, StayAsSetOnTheNextStart) {
  struct Case {
    const char* label;
    const char* presses;
    bool musicPlays;
    bool boilHeard;
  };
  const Case cases[] = {
      {"music off", "click Music\n", false, true},
      {"sound off", "click Sound\n", true, false},
      {"both off and on again", "click Music\nclick Sound\nclick Music\nclick Sound\n", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    testing_support::TempDir folder("fizzy-switches");
    const std::string dataDir = folder.file("data");
    const auto first = testing_support::runGame(
        {"--headless", "--script", "-", "--data-dir", dataDir},
        std::string("click OK\nwait 0.5\nclick Settings\nwait 0.6\n") + c.presses);
    ASSERT_EQ(first.status, 0) << first.output;
    const auto next = testing_support::runGame(
        {"--headless", "--trace", "--script", "-", "--data-dir", dataDir}, "wait 1\n");
    ASSERT_EQ(next.status, 0) << next.output;
    EXPECT_EQ(next.output.find("sound play \"Music\"") != std::string::npos, c.musicPlays);
    EXPECT_EQ(next.output.find("sound play \"boil\"") != std::string::npos, c.boilHeard);
  }
}

// The switches show what the registry does, whichever scene switched it.
TEST(MainMenuReturn, SwitchesTurnedOffInAPausePanelShowOffInTheMenu) {
  GameHarness game(3);
  game.advance(0.5);
  ASSERT_TRUE(game.run("click \"Pause button\"\nclick Music\nclick Sound\nclick Home\n"))
      << game.error();
  ASSERT_TRUE(game.waitForScene(0));
  game.frames(1);
  EXPECT_EQ(game.component<fz::Image>("Music/State")->sprite.file, kOff);
  EXPECT_EQ(game.component<fz::Image>("Sound/State")->sprite.file, kOff);
}

// The open panels cover the play button, so the flag outlives the menu only when the scene is
// left some other way; the next visit spends its first back key on closing panels.
TEST_F(Menu, AFlagLeftSetByAnEarlierVisitMakesTheFirstBackKeyClosePanels) {
  ASSERT_TRUE(game.click("Settings")) << game.error();
  game.engine.loadScene(2);
  ASSERT_TRUE(game.waitForScene(2));
  game.advance(1.2);
  ASSERT_TRUE(game.click("Home")) << game.error();
  ASSERT_TRUE(game.waitForScene(0));
  game.frames(1);  // the notice, seen on this device, closes itself
  ASSERT_TRUE(MainMenu::isActivePanel);

  game.clearTrace();
  ASSERT_TRUE(game.back());
  EXPECT_FALSE(MainMenu::isActivePanel);
  EXPECT_FALSE(shown("Exit panel"));
  EXPECT_EQ(sounds(), std::vector<std::string>{kClick});
  ASSERT_TRUE(game.back());
  EXPECT_TRUE(shown("Exit panel"));
}

std::string menuAutoplay() {
  std::ifstream in(std::string(FIZZY_BUILD_CONTENT_DIR) + "/autoplay/0.txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The menu's autoplay script closes the notice on a first start and finds nothing to close on
// later starts; both times it presses play.
TEST(MainMenuAutoplay, PressesPlayOnFirstAndLaterStarts) {
  const std::string script = menuAutoplay();
  ASSERT_FALSE(script.empty());
  MainMenuDevice device;
  for (const char* start : {"first", "later"}) {
    GameHarness& game = device.start();
    ASSERT_TRUE(game.run(script)) << start << ": " << game.error();
    EXPECT_TRUE(game.waitForScene(2)) << start;
    EXPECT_FALSE(MainMenu::isActivePanel) << start;
  }
}

}  // namespace
}  // namespace fizzy
