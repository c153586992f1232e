#include <gtest/gtest.h>

#include <string>

#include "audio/AudioManager.h"
#include "audio/VoicePlayer.h"
#include "flow/GateAnswer.h"
#include "flow/LanguageChoice.h"
#include "flow/MainMenu.h"
#include "flow/ParentsCorner.h"
#include "flow/SettingController.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/Text.h"
#include "platform/rating/GrownUpGate.h"
#include "platform/store/KeyValueStore.h"
#include "support/GameHarness.h"

namespace fizzy {
namespace {

using testing_support::GameHarness;

// A game at the main menu or in an experiment with its pause panel open, and the way from there
// into the grown-ups' corner.
struct CornerRig {
  explicit CornerRig(int scene) : game(scene) {
    if (scene == 0) {
      EXPECT_TRUE(game.run("click OK\nwait 0.5\nclick Settings\nwait 0.6\n")) << game.error();
    } else {
      EXPECT_TRUE(game.run("wait 2\nclick \"Pause button\"\nwait 0.3\n")) << game.error();
    }
  }
  bool shown(const std::string& name) const {
    const fz::GameObject* object = game.find(name);
    return object && object->activeInHierarchy();
  }
  bool cornerShown() const { return shown("Parents corner"); }
  // Presses "Grown-ups" and answers the gate, right or wrong.
  void enter(bool right) {
    ASSERT_TRUE(game.click("Grown-ups")) << game.error();
    ASSERT_TRUE(game.engine.service<fz::GrownUpGate>().showing());
    ASSERT_TRUE(game.run(gateAnswerLines(game, right))) << game.error();
  }
  bool click(const std::string& inCorner) { return game.click("Parents corner/" + inCorner); }

  GameHarness game;
};

// The corner is behind the gate: a wrong answer or a closed gate leaves it shut.
TEST(ParentsCorner, OpensOnlyBehindTheGrownUpGate) {
  for (const int scene : {0, 3}) {
    SCOPED_TRACE(scene == 0 ? "main menu" : "pause panel");
    CornerRig rig(scene);
    rig.enter(false);
    EXPECT_FALSE(rig.cornerShown());
    rig.game.advance(fz::GrownUpGate::kPauseSeconds + 0.5);
    ASSERT_TRUE(rig.game.click("Grown-ups")) << rig.game.error();
    ASSERT_TRUE(rig.game.back());
    EXPECT_FALSE(rig.cornerShown());
    rig.enter(true);
    EXPECT_TRUE(rig.cornerShown());
  }
}

// Menu, settings, grown-ups, the right sum, "Forget all", "Forget": the store is empty of
// progress, the rating history and the switches, and the game starts over at the main menu with
// the privacy notice open, as on a first start.
TEST(ParentsCorner, ForgettingEmptiesTheStoreAndStartsOverAsOnAFirstStart) {
  for (const int scene : {0, 3}) {
    SCOPED_TRACE(scene == 0 ? "main menu" : "pause panel");
    CornerRig rig(scene);
    fz::KeyValueStore& prefs = rig.game.engine.prefs();
    prefs.setInt("UnlockScene", 6);
    prefs.setInt("rating.events", 4);
    rig.enter(true);
    ASSERT_TRUE(rig.click("Body/Music")) << rig.game.error();
    ASSERT_TRUE(prefs.hasKey(AudioManager::kMusicOffKey));
    ASSERT_TRUE(rig.click("Body/Forget")) << rig.game.error();
    EXPECT_TRUE(rig.shown("Forget question"));
    EXPECT_TRUE(prefs.hasKey("UnlockScene")) << "nothing goes before the second question";
    ASSERT_TRUE(rig.click("Forget question/Forget yes")) << rig.game.error();

    EXPECT_FALSE(prefs.hasKey("UnlockScene"));
    EXPECT_FALSE(prefs.hasKey("rating.events"));
    EXPECT_FALSE(prefs.hasKey(AudioManager::kMusicOffKey));
    EXPECT_FALSE(prefs.hasKey("StartPolicy"));
    ASSERT_TRUE(rig.game.waitForScene(0));
    rig.game.advance(1.0);
    EXPECT_TRUE(rig.shown("Privacy panel")) << "the notice waits for its OK as on a first start";
    EXPECT_EQ(prefs.getInt("StartPolicy"), 100);
    EXPECT_FALSE(MainMenu::isActivePanel);
    EXPECT_FALSE(SettingController::isActivePanel);
    EXPECT_EQ(rig.game.engine.time().timeScale, 1.0f);

    fz::Trace trace;
    fz::Log log(trace);
    fz::KeyValueStore onDisk(log, trace);
    ASSERT_TRUE(onDisk.open(rig.game.data.path()));
    EXPECT_FALSE(onDisk.hasKey("UnlockScene")) << "forgotten on disk too";
  }
}

// "Keep" and the back key step out one level at a time and forget nothing; the switches set in
// the corner show on the panel underneath once it closes.
TEST(ParentsCorner, KeepAndTheBackKeyStepOutAndTheSwitchesShowUnderneath) {
  CornerRig rig(0);
  rig.game.engine.prefs().setInt("UnlockScene", 6);
  rig.enter(true);
  ASSERT_TRUE(rig.click("Body/Sound")) << rig.game.error();
  ASSERT_TRUE(rig.click("Body/Forget")) << rig.game.error();
  ASSERT_TRUE(rig.click("Forget question/Forget no")) << rig.game.error();
  EXPECT_FALSE(rig.shown("Forget question"));
  EXPECT_TRUE(rig.cornerShown());
  ASSERT_TRUE(rig.click("Body/Forget")) << rig.game.error();
  ASSERT_TRUE(rig.game.back());
  EXPECT_FALSE(rig.shown("Forget question"));
  EXPECT_TRUE(rig.cornerShown());
  ASSERT_TRUE(rig.game.back());
  EXPECT_FALSE(rig.cornerShown());
  EXPECT_TRUE(rig.shown("Setting panel")) << "the corner's back key goes no further";
  EXPECT_EQ(rig.game.engine.prefs().getInt("UnlockScene"), 6);
  EXPECT_EQ(rig.game.component<fz::Image>("Setting panel/Body/Sound/State")->sprite.file,
            "pause-switch-off.svg");
}

// The voice switch sits in the corner too: it is kept for the next start, and the pause panel
// underneath shows it as the corner left it.
TEST(ParentsCorner, TheVoiceSwitchIsKeptAndShowsOnThePausePanelUnderneath) {
  CornerRig rig(3);
  rig.enter(true);
  ASSERT_TRUE(rig.click("Body/Voice")) << rig.game.error();
  EXPECT_EQ(rig.game.engine.prefs().getInt(VoicePlayer::kVoiceOffKey), 1);
  EXPECT_EQ(rig.game.component<fz::Image>("Parents corner/Body/Voice/State")->sprite.file,
            "pause-switch-off.svg");
  ASSERT_TRUE(rig.game.back());
  EXPECT_EQ(rig.game.component<fz::Image>("Setting panel/Voice/State")->sprite.file,
            "pause-switch-off.svg");
  ASSERT_TRUE(rig.game.click("Setting panel/Voice")) << rig.game.error();
  EXPECT_EQ(rig.game.engine.prefs().getInt(VoicePlayer::kVoiceOffKey), 0);
  EXPECT_EQ(rig.game.component<fz::Image>("Setting panel/Voice/State")->sprite.file,
            "pause-switch-on.svg");
}

std::string shownText(const GameHarness& game, const std::string& path) {
  const fz::GameObject* object = game.find(path);
  const fz::Text* text = object ? object->getComponent<fz::Text>() : nullptr;
  return text ? text->text : "(no text at " + path + ")";
}

// The language button shows the language in use in its own name; a press moves every text, the
// corner's and the paused game's beneath it, to the next language and keeps the choice.
TEST(ParentsCorner, TheLanguageButtonMovesEveryTextToTheNextLanguageAndKeepsIt) {
  CornerRig rig(3);
  rig.enter(true);
  EXPECT_EQ(shownText(rig.game, "Parents corner/Body/Language/Name"), "English");
  ASSERT_TRUE(rig.click("Body/Language")) << rig.game.error();
  EXPECT_EQ(shownText(rig.game, "Parents corner/Body/Language/Name"), "Español");
  EXPECT_EQ(shownText(rig.game, "Parents corner/Body/Title"), "Para adultos");
  EXPECT_EQ(shownText(rig.game, "Setting panel/Title"), "Pausa");
  EXPECT_EQ(rig.game.engine.prefs().getInt(LanguageChoice::kStoreKey), 2);
  ASSERT_TRUE(rig.click("Body/Language")) << rig.game.error();
  EXPECT_EQ(shownText(rig.game, "Parents corner/Body/Title"), "Espace parents");
  EXPECT_EQ(rig.game.engine.prefs().getInt(LanguageChoice::kStoreKey), 3);
}

}  // namespace
}  // namespace fizzy
