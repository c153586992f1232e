#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioManager.h"
#include "experiments/volcano/VolcanoManager.h"
#include "flow/GateAnswer.h"
#include "flow/LoadingScene.h"
#include "flow/SettingController.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Image.h"
#include "platform/systems/AudioSystem.h"
#include "platform/tween/Tween.h"
#include "support/GameHarness.h"

namespace fizzy {
namespace {

using testing_support::GameHarness;

constexpr const char* kOn = "pause-switch-on.svg";
constexpr const char* kOff = "pause-switch-off.svg";

// The volcano with its pause panel, played through the pointer like a child would; paused
// while its tray slides in.
class PausePanel : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.waitForScene(8));
    game.advance(0.5);
  }

  float timeScale() { return game.engine.time().timeScale; }
  float listenerVolume() { return game.engine.service<fz::AudioSystem>().listenerVolume(); }
  bool panelShown() const {
    const fz::GameObject* panel = game.find("Setting panel");
    return panel && panel->activeInHierarchy();
  }
  bool inputHeld() { return game.engine.input().held; }
  bool paused() { return timeScale() == 0 && listenerVolume() == 0 && panelShown() && inputHeld(); }
  bool running() {
    return timeScale() == 1 && listenerVolume() == 1 && !panelShown() && !inputHeld();
  }
  AudioManager& registry() const { return *AudioManager::instance.get(); }
  bool sounding(const std::string& name) const {
    for (const Sound& sound : registry().sounds)
      if (sound.name == name) return sound.source.get() && sound.source->isPlaying();
    ADD_FAILURE() << "no registry entry " << name;
    return false;
  }
  std::string switchPicture(const std::string& button) const {
    return game.component<fz::Image>(button + "/State")->sprite.file;
  }
  void pause() {
    ASSERT_TRUE(game.click("Pause button")) << game.error();
    ASSERT_TRUE(paused());
  }

  GameHarness game{8};
};

struct Pose {
  fz::Vec3 position, angles, scale;
  friend bool operator==(const Pose&, const Pose&) = default;
};
Pose poseOf(const GameHarness& game, const std::string& name) {
  const fz::Transform& t = game.find(name)->transform();
  return {t.position(), t.localEulerAngles(), t.localScale()};
}
// What moves on game time at the start: the tray sliding in, the baking soda pulsing.
std::vector<Pose> movingShapes(const GameHarness& game) {
  return {poseOf(game, "Tray"), poseOf(game, "Baking soda")};
}

TEST_F(PausePanel, PausingFreezesEverythingThatRunsOnGameTimeUntilTheChildGoesOn) {
  fz::GameObject& glue = *game.find("Glue gun");
  fz::localMoveX(glue, 500, 2.0f).play();
  bool delayedCallRan = false;
  game.engine.invoke(*game.component<VolcanoManager>("Volcano"), 1.0f,
                     [&] { delayedCallRan = true; });
  std::vector<std::pair<std::string, float>> voicesStarted;  // clip, volume heard
  auto& audio = game.engine.service<fz::AudioSystem>();
  audio.setOutput({[&](const std::filesystem::path& clip, float volume, bool) {
                     voicesStarted.emplace_back(clip.filename().string(), volume);
                     return static_cast<int>(voicesStarted.size());
                   },
                   [](int) {}, [](int, float) {}});
  pause();
  audio.setOutput({});
  EXPECT_TRUE(SettingController::isActivePanel);
  // The pause button's click starts with the listener already at 0: it is never heard.
  EXPECT_EQ(voicesStarted, (std::vector<std::pair<std::string, float>>{{"clicked.wav", 0.0f}}));
  const std::vector<Pose> shapes = movingShapes(game);
  const fz::Vec3 glueAt = glue.transform().localPosition();

  game.advance(3.0);
  EXPECT_EQ(movingShapes(game), shapes);
  EXPECT_EQ(glue.transform().localPosition(), glueAt);
  EXPECT_FALSE(delayedCallRan);

  ASSERT_TRUE(game.click("Resume")) << game.error();
  EXPECT_TRUE(running());
  EXPECT_FALSE(SettingController::isActivePanel);
  game.advance(1.2);
  const std::vector<Pose> later = movingShapes(game);
  for (size_t i = 0; i < shapes.size(); ++i) EXPECT_NE(later[i], shapes[i]) << "shape " << i;
  EXPECT_NE(glue.transform().localPosition(), glueAt);
  EXPECT_TRUE(delayedCallRan);
}

TEST_F(PausePanel, TheDimmedSceneBehindThePanelTakesNoPresses) {
  game.advance(1.5);  // the baking soda has arrived
  const fz::Vec3 sodaAt = game.find("Baking soda")->transform().position();
  pause();
  ASSERT_TRUE(game.dragAt("Baking soda", "Bottle")) << game.error();  // under the dim
  game.advance(1.0);
  EXPECT_EQ(game.find("Baking soda")->transform().position(), sodaAt);
  EXPECT_FALSE(game.traced("sound play \"asset move\""));
  EXPECT_TRUE(paused());
}

TEST_F(PausePanel, KeepsTheScreenAwakeWithOneFinger) {
  EXPECT_EQ(game.engine.device().sleepTimeout, fz::Device::kSleepNever);
  EXPECT_FALSE(game.engine.device().multiTouchEnabled);
}

TEST_F(PausePanel, BackKeyResumesUnlessThePrivacyNoticeIsOpen) {
  game.clearTrace();
  ASSERT_TRUE(game.back());
  EXPECT_FALSE(game.traced("sound play \"Clicked\""));  // not paused: the key does nothing here

  pause();
  ASSERT_TRUE(game.back());
  EXPECT_TRUE(running());
  EXPECT_FALSE(SettingController::isActivePanel);

  pause();
  ASSERT_TRUE(game.click("Privacy")) << game.error();
  EXPECT_TRUE(game.find("Privacy panel")->activeInHierarchy());
  ASSERT_TRUE(game.back());
  game.advance(0.5);
  EXPECT_TRUE(paused());
  EXPECT_TRUE(SettingController::isActivePanel);
}

// A child who left the game (hidden, minimised, turned upright) finds the experiment paused on
// coming back; a game already paused stays as it was, its panel's privacy notice still open.
TEST_F(PausePanel, ComingBackToTheGameFindsTheExperimentPaused) {
  const auto comeBack = [&] {
    game.engine.input().returnedThisFrame = true;
    game.frames(1);
  };
  comeBack();
  EXPECT_TRUE(paused());
  EXPECT_TRUE(SettingController::isActivePanel);
  game.advance(1.0);
  EXPECT_TRUE(paused());

  ASSERT_TRUE(game.click("Privacy")) << game.error();
  comeBack();
  EXPECT_TRUE(paused());
  EXPECT_TRUE(game.find("Privacy panel")->activeInHierarchy());

  ASSERT_TRUE(game.click("Privacy panel/Body/OK")) << game.error();
  ASSERT_TRUE(game.click("Resume")) << game.error();
  EXPECT_TRUE(running());
}

// Both ways out of the scene leave it with the game running and audible, through the loading
// scene, whose bar fills on game time as it always does; the open flag stays set.
struct LeaveCase {
  const char* button;
  int destination;
  const char* sound;
  friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.button; }
};

class PausePanelLeave : public PausePanel, public testing::WithParamInterface<LeaveCase> {};

TEST_P(PausePanelLeave, ReachesItsSceneThroughTheLoadingSceneWithTheGameRunning) {
  const LeaveCase& c = GetParam();
  pause();
  game.clearTrace();
  ASSERT_TRUE(game.click(c.button)) << game.error();
  EXPECT_TRUE(game.traced(std::string("sound play \"") + c.sound + "\""));
  EXPECT_EQ(LoadingScene::sceneInd, c.destination);
  ASSERT_TRUE(game.waitForScene(1));
  EXPECT_EQ(timeScale(), 1);
  EXPECT_EQ(listenerVolume(), 1);
  EXPECT_FALSE(inputHeld()) << "the panel that held it is gone";
  game.advance(1.0);
  EXPECT_NEAR(game.component<fz::Image>("Fill")->fillAmount, 0.25f, 0.05f);
  EXPECT_TRUE(game.waitForScene(c.destination));
  EXPECT_TRUE(SettingController::isActivePanel);
}

INSTANTIATE_TEST_SUITE_P(Routes, PausePanelLeave,
                         testing::Values(LeaveCase{"Home", 0, "Clicked"},
                                         LeaveCase{"Play", 2, "play"}),
                         [](const auto& info) { return std::string(info.param.button); });

// The open flag outlives the scene: the next scene with a pause panel spends its first back key
// on clearing it (a click, nothing else), and the second back key does nothing.
TEST_F(PausePanel, AFlagLeftOpenByHomeIsClearedByTheNextScenesFirstBackKey) {
  pause();
  ASSERT_TRUE(game.click("Home")) << game.error();
  ASSERT_TRUE(game.waitForScene(0));
  game.engine.loadScene(4);
  ASSERT_TRUE(game.waitForScene(4));
  game.advance(0.5);
  ASSERT_TRUE(SettingController::isActivePanel);

  game.clearTrace();
  ASSERT_TRUE(game.back());
  EXPECT_FALSE(SettingController::isActivePanel);
  EXPECT_EQ(game.eventsStartingWith("sound play"),
            (std::vector<std::string>{"sound play \"Clicked\""}));
  EXPECT_TRUE(running());
  EXPECT_EQ(game.scene(), 4);

  game.clearTrace();
  ASSERT_TRUE(game.back());
  EXPECT_TRUE(game.eventsStartingWith("sound play").empty());
}

TEST_F(PausePanel, SwitchingSoundsOffWhilePausedStopsAllButTheMusicAndOnAgainRestartsNothing) {
  registry().Play("fill");
  registry().Play("powder");
  ASSERT_TRUE(sounding("fill") && sounding("powder") && sounding("Music"));
  pause();
  EXPECT_EQ(switchPicture("Sound"), kOn);

  game.clearTrace();
  ASSERT_TRUE(game.click("Sound")) << game.error();
  EXPECT_TRUE(game.traced("sound play \"Play\""));
  EXPECT_FALSE(sounding("fill"));
  EXPECT_FALSE(sounding("powder"));
  EXPECT_TRUE(sounding("Music"));
  EXPECT_TRUE(registry().isSoundMute);
  EXPECT_EQ(switchPicture("Sound"), kOff);

  game.clearTrace();
  ASSERT_TRUE(game.click("Sound")) << game.error();
  EXPECT_FALSE(registry().isSoundMute);
  EXPECT_EQ(switchPicture("Sound"), kOn);
  EXPECT_FALSE(sounding("fill"));
  EXPECT_FALSE(sounding("powder"));
  EXPECT_TRUE(game.eventsStartingWith("sound play").empty());  // its own click was muted too
  EXPECT_TRUE(paused());
}

// The switches show what the registry does, in this scene and in the next one.
TEST_F(PausePanel, MusicSwitchStopsAndRestartsTheMusicAndTheNextSceneShowsBothSwitches) {
  EXPECT_EQ(switchPicture("Music"), kOn);
  pause();
  ASSERT_TRUE(game.click("Music")) << game.error();
  EXPECT_FALSE(sounding("Music"));
  EXPECT_EQ(switchPicture("Music"), kOff);
  ASSERT_TRUE(game.click("Sound")) << game.error();
  ASSERT_TRUE(game.click("Resume")) << game.error();

  game.engine.loadScene(5);
  ASSERT_TRUE(game.waitForScene(5));
  game.advance(0.2);
  EXPECT_EQ(switchPicture("Music"), kOff);
  EXPECT_EQ(switchPicture("Sound"), kOff);

  pause();
  ASSERT_TRUE(game.click("Music")) << game.error();
  EXPECT_TRUE(sounding("Music"));
  EXPECT_EQ(switchPicture("Music"), kOn);
  EXPECT_EQ(listenerVolume(), 0);  // heard once the panel closes
}

// Over the paused game the grown-up gate works as in the menu: nothing opens before its right
// answer, and the game stays paused.
TEST_F(PausePanel, RateOpensTheStorePageOnlyBehindTheGrownUpGate) {
  const std::string storeOpened = std::string("url open \"") + FIZZY_STORE_WEB_URL + "\"";
  pause();
  ASSERT_TRUE(game.click("Rate")) << game.error();
  EXPECT_FALSE(game.traced(storeOpened));
  ASSERT_TRUE(game.run(gateAnswerLines(game, false))) << game.error();
  EXPECT_FALSE(game.traced(storeOpened));
  ASSERT_TRUE(
      game.run("wait " + std::to_string(fz::GrownUpGate::kPauseSeconds + 0.5) + "\nclick Rate\n"))
      << game.error();
  ASSERT_TRUE(game.run(gateAnswerLines(game, true))) << game.error();
  EXPECT_EQ(game.timesTraced(storeOpened), 1);
  EXPECT_TRUE(paused());
}

// Leaving takes three presses and a grown-up: the exit button asks "Leave the game?", its "Yes"
// asks the grown-up gate, and only the gate's right answer quits; a wrong one leaves the
// question open for another try.
TEST_F(PausePanel, TheGameQuitsOnlyThroughTheExitButtonYesAndTheGatesRightAnswer) {
  const auto quit = [&] { return game.engine.device().quitRequested(); };
  pause();
  EXPECT_FALSE(game.find("Exit yes")->activeInHierarchy()) << "no quitting from the panel itself";
  ASSERT_TRUE(game.click("Exit")) << game.error();
  EXPECT_TRUE(game.find("Exit panel")->activeInHierarchy());
  ASSERT_TRUE(game.click("Exit yes")) << game.error();
  EXPECT_TRUE(game.engine.service<fz::GrownUpGate>().showing());
  EXPECT_FALSE(quit());
  ASSERT_TRUE(game.run(gateAnswerLines(game, false))) << game.error();
  EXPECT_FALSE(quit());
  EXPECT_TRUE(game.find("Exit panel")->activeInHierarchy());
  ASSERT_TRUE(game.run("wait " + std::to_string(fz::GrownUpGate::kPauseSeconds + 0.5) +
                       "\nclick \"Exit yes\"\n"))
      << game.error();
  EXPECT_TRUE(paused());
  ASSERT_TRUE(game.run(gateAnswerLines(game, true))) << game.error();
  EXPECT_TRUE(quit());
}

// "No" and the back key give the game back, and the next pause opens without the question; the
// back key over the gate only closes the gate.
TEST_F(PausePanel, NoAndTheBackKeyGoOnPlayingWithoutQuitting) {
  for (const char* way : {"click \"Exit no\"\n", "back\n"}) {
    SCOPED_TRACE(way);
    pause();
    ASSERT_TRUE(game.run(std::string("click Exit\nclick \"Exit yes\"\nback\n"))) << game.error();
    EXPECT_FALSE(game.engine.service<fz::GrownUpGate>().showing());
    EXPECT_TRUE(game.find("Exit panel")->activeInHierarchy());
    EXPECT_TRUE(paused());
    ASSERT_TRUE(game.run(way)) << game.error();
    EXPECT_TRUE(running());
    EXPECT_FALSE(SettingController::isActivePanel);
    pause();
    EXPECT_FALSE(game.find("Exit panel")->activeInHierarchy());
    ASSERT_TRUE(game.click("Resume")) << game.error();
  }
  EXPECT_FALSE(game.engine.device().quitRequested());
}

// No control of the panel calls these; a scene may bind them. Only loops that were sounding
// are captured, the music is left alone, and each capture restarts its voices once.
TEST_F(PausePanel, LoopCaptureRestartsOnlyTheLoopsItStoppedAndOnlyOnce) {
  auto& controller = *game.component<SettingController>("Pause");
  registry().Play("fill");
  controller.ActiveLoopSound();
  EXPECT_FALSE(sounding("fill"));
  EXPECT_TRUE(sounding("Music"));

  game.clearTrace();
  controller.ResumeLoopSound();
  EXPECT_TRUE(sounding("fill"));
  EXPECT_FALSE(sounding("powder"));
  EXPECT_EQ(game.eventsStartingWith("sound play"),
            (std::vector<std::string>{"sound play \"fill\""}));

  registry().Stop("fill");
  controller.ResumeLoopSound();
  EXPECT_FALSE(sounding("fill"));
}

}  // namespace
}  // namespace fizzy
