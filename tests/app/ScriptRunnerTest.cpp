#include <gtest/gtest.h>

#include "app/ScriptRunner.h"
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

class ScriptRunnerTest : public ::testing::TestWithParam<ScriptCase> {
 protected:
  void SetUp() override {
    engine.setSceneSource([](fz::Engine& e, int index) {
      fz::SceneLoadResult result;
      if (index > 3) {
        result.notFound = true;
        return result;
      }
      result.scene = std::make_unique<fz::Scene>(e, index, "scene");
      result.scene->createObject("Bottle");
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
      if (++frames == quitAtFrame) engine.device().quit();
      engine.runFrame(1.0f / 60.0f);
    };
    hooks.worldToScreen = [](fz::Vec2 world) { return world; };
    fizzy::ScriptRunner runner(engine, hooks);
    runner.patience = 0.5;
    const bool ok = runner.run(text, "test.txt");
    error = runner.error();
    return ok;
  }

  fz::Engine engine;
  std::string error;
  int frames = 0;
  int quitAtFrame = -1;  // the game asks to quit in this frame
};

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
        ScriptCase{"press Card\nrelease\nclick Bottle\nmove Jar\n", true, ""}));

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

TEST_F(ScriptRunnerTest, QuotedNamesKeepTheirSpaces) {
  std::vector<std::string> errors;
  auto commands = fizzy::ScriptRunner::parse("drag \"Baking soda\" Bottle\n", "t", errors);
  ASSERT_TRUE(errors.empty());
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].args, (std::vector<std::string>{"Baking soda", "Bottle"}));
}

}  // namespace
