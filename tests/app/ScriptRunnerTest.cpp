#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "interaction/Drag.h"
#include "interaction/StepModelScene.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Collider2D.h"
#include "platform/store/KeyValueStore.h"

namespace {

struct ScriptCase {
  const char* script;
  bool succeeds;
  const char* messagePart;  // expected in the error when the script fails
};

// A scene of a few plain objects, and a runner on it with a short patience.
class ToyScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.setSceneSource([](fz::Engine& e, int index) {
      fz::SceneLoadResult result;
      if (index > 3) {
        result.notFound = true;
        return result;
      }
      result.scene = std::make_unique<fz::Scene>(e, index, "scene");
      result.scene->createObject("Bottle").addComponent<fz::BoxCollider2D>();
      // A picture that takes no presses, as a locked card or an item flying home.
      result.scene->createObject("Picture").transform().setPosition({-3, -3, 0});
      auto& hidden = result.scene->createObject("Hidden");
      hidden.setActive(false);
      result.scene->createObject("Far away").transform().setPosition({12, 0, 0});
      // A card over the jar that takes presses, as a panel over an item does.
      result.scene->createObject("Jar").transform().setPosition({3, 3, 0});
      auto& card = result.scene->createObject("Card");
      card.transform().setPosition({3, 3, 0});
      card.addComponent<fz::BoxCollider2D>().setSize({2, 2});
      return result;
    });
    engine.loadScene(0);
    engine.prefs().setInt("UnlockScene", 2);
  }

  bool run(const std::string& text) {
    fizzy::ScriptRunner::Hooks hooks;
    hooks.frame = [this] {
      // A line that would never end fails its test instead of hanging it: the game quits.
      if (++frames == quitAtFrame || frames == kMostFrames) engine.device().quit();
      engine.runFrame(1.0f / 60.0f);
    };
    hooks.worldToScreen = [](fz::Vec2 world) { return world; };
    hooks.screenshot = [this](const std::string& name, std::string&) {
      pictures.push_back(name);
      return true;
    };
    fizzy::ScriptRunner runner(engine, hooks);
    runner.patience = 0.5;
    const bool ok = runner.run(text, "test.txt");
    error = runner.error();
    return ok;
  }

  fz::Engine engine;
  std::string error;
  std::vector<std::string> pictures;
  int frames = 0;
  int quitAtFrame = -1;                             // the game asks to quit in this frame
  static constexpr int kMostFrames = 10 * 60 * 60;  // ten minutes of game time
};

class ScriptRunnerTest : public ToyScene, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptRunnerTest, DoesWhatTheLinesSayOrNamesTheLineThatFailed) {
  const auto& c = GetParam();
  EXPECT_EQ(run(c.script), c.succeeds) << error;
  if (!c.succeeds) {
    EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptRunnerTest,
    ::testing::Values(
        ScriptCase{"wait 0.2\nexpect-scene 0\nexpect-pref UnlockScene 2\n", true, ""},
        ScriptCase{"# a comment\n\nexpect-active Bottle  # trailing comment\n", true, ""},
        ScriptCase{"expect-pref NeverSet 0\n", true, ""},
        ScriptCase{"wait 0.1\nexpect-pref UnlockScene 3\n", false, "test.txt:2: \"expect-pref"},
        ScriptCase{"expect-scene 1\n", false, "the current scene is 0, not 1"},
        ScriptCase{"expect-active Hidden\n", false, "\"Hidden\" is not active"},
        ScriptCase{"expect-active Nobody\n", false, "no object \"Nobody\""},
        ScriptCase{"click Nobody\n", false, "test.txt:1: \"click Nobody\": no active object"},
        ScriptCase{"click-if-active Nobody\nclick-if-active Hidden\nexpect-scene 0\n", true, ""},
        ScriptCase{"wait 1\nfly away\n", false, "test.txt:2: \"fly away\": unknown command"},
        ScriptCase{"wait soon\n", false, "expected a number"},
        ScriptCase{"drag \"Baking soda Bottle\n", false, "quoted name is not closed"},
        ScriptCase{"drag Bottle\n", false, "wrong number of words"},
        ScriptCase{"press -9.6 5.4\nmove 9.6 -5.4\nrelease\n", true, ""},
        ScriptCase{"press 12 0\n", false,
                   "test.txt:1: \"press 12 0\": the point is outside the world"},
        ScriptCase{"wait 1\nmove 0 -5.5\n", false,
                   "test.txt:2: \"move 0 -5.5\": the point is outside"},
        ScriptCase{"press 1 soon\n", false, "expected a number"},
        ScriptCase{"click \"Far away\"\n", false, "\"Far away\" is off the screen, at (12, 0)"},
        ScriptCase{"drag Bottle \"Far away\"\n", false, "\"Far away\" is off the screen"},
        ScriptCase{"press Jar\n", false, "\"Jar\" is covered by \"Card\""},
        ScriptCase{"press Card\nrelease\nclick Bottle\nmove Jar\n", true, ""},
        ScriptCase{"click Picture\n", false, "\"Picture\" takes no presses now"},
        ScriptCase{"click-if-active Picture\nscreenshot carousel-2\n", true, ""}));

// Lines that could run for ever, read a number an int cannot hold or write outside the
// screenshot folder are refused before the first line runs.
struct RefusedLine {
  const char* line;
  const char* reason;
};

class ScriptRunnerRefuses : public ToyScene, public ::testing::WithParamInterface<RefusedLine> {};

TEST_P(ScriptRunnerRefuses, TheLineBeforeAnyRuns) {
  const RefusedLine& c = GetParam();
  EXPECT_FALSE(run(std::string("wait 0.5\n") + c.line + "\n"));
  EXPECT_EQ(frames, 0);
  EXPECT_NE(error.find(std::string("test.txt:2: \"") + c.line + "\": " + c.reason),
            std::string::npos)
      << error;
}

constexpr const char* kLongestWait = "a wait is from 0 to 86400 s (a day of game time)";
constexpr const char* kWhole = "expected a whole number from -2147483648 to 2147483647";
constexpr const char* kPlainName = "a picture's name is a file name in the screenshot folder";

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptRunnerRefuses,
    ::testing::Values(
        RefusedLine{"wait 1e308", kLongestWait}, RefusedLine{"wait 86400.5", kLongestWait},
        RefusedLine{"wait -1", kLongestWait}, RefusedLine{"wait inf", "expected a number"},
        RefusedLine{"wait nan", "expected a number"}, RefusedLine{"expect-scene 1e308", kWhole},
        RefusedLine{"expect-scene 2.7", kWhole}, RefusedLine{"expect-scene 2147483648", kWhole},
        RefusedLine{"expect-scene -2147483649", kWhole},
        RefusedLine{"expect-pref UnlockScene 1e308", kWhole},
        RefusedLine{"expect-pref UnlockScene 2.5", kWhole},
        RefusedLine{"expect-pref UnlockScene nan", kWhole},
        RefusedLine{"press nan 0", "expected a number"},
        RefusedLine{"move 0 -inf", "expected a number"},
        RefusedLine{"press 0 1e308", "the point is outside the world"},
        RefusedLine{"screenshot ../../escape", kPlainName},
        RefusedLine{"screenshot shots/menu", kPlainName},
        RefusedLine{"screenshot shots\\menu", kPlainName},
        RefusedLine{"screenshot /tmp/menu", kPlainName}, RefusedLine{"screenshot ..", kPlainName},
        RefusedLine{"screenshot \"\"", "a picture needs a name"}));

// A runaway line (a file that is not a script, a generator gone wrong) is echoed cut short,
// with its length, both where the check refuses it and where a name in it is not found.
TEST_F(ScriptRunnerTest, ARunawayLineIsEchoedCutToTwoHundredCharacters) {
  const std::string huge(10 * 1024 * 1024, 'x');
  const std::string cut = std::string(200, 'x') + "…\" (10485760 characters)";
  for (const std::string& line : {huge, "click " + huge}) {
    SCOPED_TRACE(line.substr(0, 8));
    EXPECT_FALSE(run(line + "\n"));
    EXPECT_LT(error.size(), 1000u);
    EXPECT_NE(error.find(cut), std::string::npos) << error;
  }
}

// A script passes only when every line ran: the game quitting leaves the rest undone.
TEST_F(ScriptRunnerTest, AGameThatQuitsWhileLinesRemainFailsNamingTheFirstLineNotRun) {
  quitAtFrame = 6;
  EXPECT_FALSE(run("wait 0.5\nexpect-scene 0\n"));
  EXPECT_NE(error.find("test.txt:2: \"expect-scene 0\": the game quit"), std::string::npos)
      << error;
}

TEST_F(ScriptRunnerTest, AGameThatQuitsDuringTheLastLinePasses) {
  quitAtFrame = 6;
  EXPECT_TRUE(run("wait 0.5\n")) << error;
}

TEST_F(ScriptRunnerTest, ChecksEveryLineBeforeRunningAny) {
  EXPECT_FALSE(run("wait 5\nnonsense\n"));
  EXPECT_EQ(frames, 0);
}

TEST_F(ScriptRunnerTest, WaitRunsThatMuchTimeEvenWhilePaused) {
  engine.time().timeScale = 0;
  ASSERT_TRUE(run("wait 0.5\n")) << error;
  EXPECT_EQ(frames, 30);
  EXPECT_NEAR(engine.time().unscaledTime, 0.5, 1e-3);
  EXPECT_EQ(engine.time().time, 0.0);
}

// A picture is written only under the plain name its line gives.
TEST_F(ScriptRunnerTest, ScreenshotWritesItsPictureUnderItsName) {
  ASSERT_TRUE(run("screenshot menu-1\n")) << error;
  EXPECT_EQ(pictures, std::vector<std::string>{"menu-1"});
}

TEST_F(ScriptRunnerTest, QuotedNamesKeepTheirSpaces) {
  std::vector<std::string> errors;
  auto commands = fizzy::ScriptRunner::parse("drag \"Baking soda\" Bottle\n", "t", errors);
  ASSERT_TRUE(errors.empty());
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].args, (std::vector<std::string>{"Baking soda", "Bottle"}));
}

// An item flying home after a drop that nothing took takes no press until it lands: a child
// whose tap went nowhere taps again, and so does the script, instead of pressing into nothing.
class ScriptRunnerOnItems : public steptest::StepSceneTest {};

TEST_F(ScriptRunnerOnItems, APressOnAnItemFlyingHomeWaitsUntilItLands) {
  ASSERT_TRUE(game->run("press Pebble\nmove 0 -4\nrelease\npress Pebble\n")) << game->error();
  EXPECT_TRUE(drag("Pebble").isColide) << "the second press picked the pebble up";
}

}  // namespace
