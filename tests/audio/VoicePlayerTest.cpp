// The voice for children who cannot read yet: each step's hint said as its hand sets off and
// again when it grows clearer, the matching game's line and the gate's, one line at a time, in
// the language set, silenced by the voice switch and by the sound switch, and a missing line
// reported once without anything breaking; clips a device is still fetching are waited for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/VoicePlayer.h"
#include "flow/GateAnswer.h"
#include "platform/nodes/AudioSource.h"
#include "platform/nodes/Image.h"
#include "platform/rating/GrownUpGate.h"
#include "platform/store/KeyValueStore.h"
#include "support/GameHarness.h"

namespace fizzy {
namespace {

using testing_support::GameHarness;

std::string said(const std::string& key) {
  return "voice play \"" + key + "\"";
}

const fz::AudioSource& voice() {
  return *VoicePlayer::instance->gameObject().getComponents<fz::AudioSource>().back();
}

// The balloon's vinegar slides in and its hand sets off: the line is said once, and once more
// when the hand grows bigger; the next step's line waits for its own hand.
TEST(VoicePlayer, SaysAStepsHintAsItsHandSetsOffAndAgainWhenItGrowsClearer) {
  GameHarness game(3);
  game.advance(3.0);
  EXPECT_EQ(game.timesTraced(said("balloon.1")), 1);
  EXPECT_FALSE(game.traced(said("balloon.2")));
  EXPECT_TRUE(voice().isPlaying());
  EXPECT_EQ(voice().clip.file, "voice/en/balloon.1.ogg");
  game.advance(6.5);
  EXPECT_EQ(game.timesTraced(said("balloon.1")), 2) << "said again as the hand grew clearer";
  ASSERT_TRUE(game.drag("Vinegar botle", "Bottle")) << game.error();
  game.advance(8.0);
  EXPECT_EQ(game.timesTraced(said("balloon.1")), 2);
  EXPECT_EQ(game.timesTraced(said("balloon.2")), 1);
}

// The matching game says what its panel writes as it starts: once, though five slots start.
TEST(VoicePlayer, TheMatchingGameSaysItsLineOnceAsItStarts) {
  GameHarness game(9);
  game.advance(0.5);
  EXPECT_EQ(game.eventsStartingWith("voice play"), std::vector<std::string>{said("match.line")});
}

// The gate's sum is for a grown-up to read: the child is asked to fetch one, at every question.
TEST(VoicePlayer, TheGateAsksTheChildToFetchAGrownUpAtEveryQuestion) {
  GameHarness game(3);
  ASSERT_TRUE(game.run("wait 2\nclick \"Pause button\"\nwait 0.3\nclick Grown-ups\n"))
      << game.error();
  EXPECT_EQ(game.timesTraced(said(VoicePlayer::kGateLine)), 1);
  ASSERT_TRUE(game.run(gateAnswerLines(game, false))) << game.error();
  game.advance(fz::GrownUpGate::kPauseSeconds + 0.5);
  ASSERT_TRUE(game.click("Grown-ups")) << game.error();
  EXPECT_EQ(game.timesTraced(said(VoicePlayer::kGateLine)), 2);
}

// Each switch, in the pause panel, silences the voice: the line sounding stops and no other
// is said while it is off.
struct Silencer {
  const char* what;
  const char* button;
  const char* key;
};

class VoiceSilenced : public testing::TestWithParam<Silencer> {};

TEST_P(VoiceSilenced, ByItsSwitchInThePausePanel) {
  GameHarness game(8);
  game.advance(3.0);
  ASSERT_TRUE(game.traced(said("volcano.1")));
  ASSERT_TRUE(voice().isPlaying());
  ASSERT_TRUE(game.run(std::string("click \"Pause button\"\nclick \"Setting panel/") +
                       GetParam().button + "\"\nclick Resume\n"))
      << game.error();
  EXPECT_EQ(game.engine.prefs().getInt(GetParam().key), 1);
  EXPECT_FALSE(voice().isPlaying());
  game.clearTrace();
  game.advance(8.0);  // long enough for the hand to grow clearer
  EXPECT_TRUE(game.eventsStartingWith("voice play").empty());
}

INSTANTIATE_TEST_SUITE_P(Switches, VoiceSilenced,
                         testing::Values(Silencer{"Voice", "Voice", VoicePlayer::kVoiceOffKey},
                                         Silencer{"Sound", "Sound", "SoundOff"}),
                         [](const auto& info) { return std::string(info.param.what); });

// The line comes from the language in use (the strings table's); a new line cuts off the one
// sounding; a key with no clip is reported once, as an error naming the file, and nothing plays.
TEST(VoicePlayer, SpeaksTheLanguageSetAndReportsAMissingLineOnce) {
  GameHarness game(2);
  game.advance(0.5);
  ASSERT_TRUE(game.engine.strings().use("pl"));
  speak("balloon.1");
  speak("lemon.1");
  EXPECT_EQ(voice().clip.file, "voice/pl/lemon.1.ogg");
  EXPECT_TRUE(voice().isPlaying());

  game.clearTrace();
  speak("no.such.line");
  speak("no.such.line");
  speak("balloon.1");
  EXPECT_EQ(game.events(),
            (std::vector<std::string>{"log error \"Voice line \\\"no.such.line\\\" has no clip "
                                      "sounds/voice/pl/no.such.line.ogg\"",
                                      "voice play \"balloon.1\""}));
  EXPECT_EQ(voice().clip.file, "voice/pl/balloon.1.ogg");
}

// A device that brings a language's clips only when asked (a web page): the voice asks for the
// language in use as it starts and for a parent's new choice at once, keeps quiet with no error
// while the clips are on their way, and speaks once they are there.
TEST(VoicePlayer, WaitsQuietlyForTheClipsTheDeviceIsStillFetching) {
  GameHarness game(2);
  std::vector<std::string> asked;
  bool atHand = false;
  game.engine.device().onFetchContent = [&](const std::string& folder) {
    asked.push_back(folder);
    return atHand;
  };
  game.advance(0.5);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.front(), "sounds/voice/en");
  ASSERT_TRUE(game.engine.strings().use("de"));
  asked.clear();
  game.advance(0.1);
  EXPECT_EQ(asked, std::vector<std::string>{"sounds/voice/de"}) << "asked once, before any line";

  game.clearTrace();
  speak("balloon.1");
  speak("no.such.line");
  EXPECT_TRUE(game.events().empty()) << "neither a line nor an error while the clips travel";
  EXPECT_FALSE(voice().isPlaying());

  atHand = true;
  speak("balloon.1");
  EXPECT_EQ(game.events(), std::vector<std::string>{said("balloon.1")});
  EXPECT_EQ(voice().clip.file, "voice/de/balloon.1.ogg");
  game.engine.device().onFetchContent = nullptr;
}

}  // namespace
}  // namespace fizzy
