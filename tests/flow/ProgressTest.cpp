#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <limits>
#include <regex>
#include <string>
#include <thread>

#include "flow/ExperimentCatalogue.h"
#include "flow/Progress.h"
#include "flow/UnlockScene.h"
#include "platform/nodes/Button.h"
#include "platform/store/KeyValueStore.h"
#include "support/RunProgram.h"
#include "support/ShippedScenes.h"
#include "support/TestScene.h"

namespace {

using namespace fizzy;

constexpr int kTop = std::numeric_limits<int>::max();

// The shipped catalogue, read as the game reads it.
const ExperimentCatalogue& shippedCatalogue() {
  static const ExperimentCatalogue catalogue = [] {
    std::vector<std::string> problems;
    auto read = ExperimentCatalogue::read(FIZZY_BUILD_CONTENT_DIR, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    return read;
  }();
  return catalogue;
}

struct RuleCase {
  int experimentScene;
  int stored;  // -1: nothing stored yet
  int expected;
  int pending;
};

class ProgressRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ProgressRules, FinishingAnExperimentRaisesButNeverLowersTheValue) {
  const auto& c = GetParam();
  fz::Trace trace;
  fz::Log log(trace);
  fz::KeyValueStore prefs(log, trace);
  if (c.stored >= 0) prefs.setInt("UnlockScene", c.stored);
  const CataloguedExperiment* experiment = shippedCatalogue().byScene(c.experimentScene);
  ASSERT_NE(experiment, nullptr) << c.experimentScene;
  progress::finishExperiment(prefs, *experiment);
  EXPECT_EQ(prefs.getInt("UnlockScene"), c.expected);
  EXPECT_EQ(experiment->then, c.pending);
}

INSTANTIATE_TEST_SUITE_P(
    EveryRule, ProgressRules,
    ::testing::Values(
        // balloon (3): 0 or less -> 1
        RuleCase{shipped::kBalloon, -1, 1, 2}, RuleCase{shipped::kBalloon, 0, 1, 2},
        RuleCase{shipped::kBalloon, 4, 4, 2},
        // rainbow (5): 1 or less -> 2
        RuleCase{shipped::kRainbow, 0, 2, 2}, RuleCase{shipped::kRainbow, 1, 2, 2},
        RuleCase{shipped::kRainbow, 3, 3, 2},
        // lemon battery (4): 2 or less -> 3
        RuleCase{shipped::kLemon, 2, 3, 2}, RuleCase{shipped::kLemon, 5, 5, 2},
        // RC boat (6): 3 or less -> 4
        RuleCase{shipped::kRcBoat, 3, 4, 2}, RuleCase{shipped::kRcBoat, 4, 4, 2},
        // volcano (8): 4 or less -> 5
        RuleCase{shipped::kVolcano, 4, 5, 2}, RuleCase{shipped::kVolcano, 5, 5, 2},
        RuleCase{shipped::kVolcano, 7, 7, 2},
        // walking water (7): plus one, whatever it is, then scene 9
        RuleCase{shipped::kWalkingWater, 5, 6, 9}, RuleCase{shipped::kWalkingWater, 6, 7, 9},
        RuleCase{shipped::kWalkingWater, -1, 1, 9},
        // ... and at the largest value it stays there instead of wrapping round
        RuleCase{shipped::kWalkingWater, kTop - 1, kTop, 9},
        RuleCase{shipped::kWalkingWater, kTop, kTop, 9}));

// A game started first, which read the store when nothing was open yet, finishes the balloon
// after a second game on the same data folder has opened every experiment.
TEST(ProgressOfTwoGames, NeitherUndoesTheOthersProgress) {
  testing_support::TempDir folder("fizzy-progress");
  fz::Trace trace;
  fz::Log log(trace);
  fz::KeyValueStore first(log, trace), second(log, trace);
  ASSERT_TRUE(first.open(folder.path()));
  ASSERT_TRUE(second.open(folder.path()));
  EXPECT_EQ(progress::read(first), 0);
  for (const auto& experiment : shippedCatalogue().inUnlockOrder())
    progress::finishExperiment(second, experiment);

  progress::finishExperiment(first, *shippedCatalogue().byScene(shipped::kBalloon));
  EXPECT_EQ(progress::read(first), 6);
  progress::finishExperiment(first, *shippedCatalogue().byScene(shipped::kWalkingWater));
  EXPECT_EQ(progress::read(second), 7);
}

// The last "rating event N" a traced game counted.
int lastRatingEvent(const std::string& output) {
  static const std::regex line(R"(rating event (\d+))");
  int count = 0;
  for (std::sregex_iterator m(output.begin(), output.end(), line), end; m != end; ++m)
    count = std::stoi((*m)[1]);
  return count;
}

// Two real games on one data folder: the balloon's game opens the store, then waits for its
// script (a pipe) while the other plays the whole game; only then does it play the balloon and
// finish last.
TEST(ProgressOfTwoGames, TwoRunningGamesLeaveEveryExperimentOpen) {
  testing_support::TempDir folder("fizzy-two-games");
  const std::string dataDir = folder.file("data"), script = folder.file("balloon.txt");
  ASSERT_EQ(mkfifo(script.c_str(), 0600), 0);
  testing_support::ProgramResult balloon;
  std::thread balloonGame([&] {
    balloon = testing_support::runGame(
        {"--headless", "--scene", "3", "--script", script, "--data-dir", dataDir});
  });
  // The pipe opens for writing once the balloon's game reads it: its store is open by then.
  int pipe = -1;
  for (int tries = 0; pipe < 0 && tries < 6000; ++tries) {
    pipe = open(script.c_str(), O_WRONLY | O_NONBLOCK);
    if (pipe < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const auto whole = testing_support::runGame(
      {"--headless", "--scene", "0", "--autoplay", "--trace", "--data-dir", dataDir});
  const std::string balloonScript =
      testing_support::readFile(FIZZY_BUILD_CONTENT_DIR "/autoplay/3.txt") +
      "expect-pref UnlockScene 6\n";
  if (pipe >= 0) {
    fcntl(pipe, F_SETFL, 0);
    EXPECT_EQ(write(pipe, balloonScript.data(), balloonScript.size()),
              static_cast<ssize_t>(balloonScript.size()));
    close(pipe);
  }
  balloonGame.join();
  ASSERT_GE(pipe, 0) << "the balloon's game never read its script: " << balloon.output;
  EXPECT_EQ(whole.status, 0) << whole.output;
  EXPECT_EQ(balloon.status, 0) << balloon.output;

  fz::Trace trace;
  fz::Log log(trace);
  fz::KeyValueStore store(log, trace);
  ASSERT_TRUE(store.open(dataDir));
  EXPECT_EQ(store.getInt("UnlockScene"), 6);
  // The balloon's game counted its visit on top of every visit of the whole game.
  EXPECT_EQ(store.getInt("rating.events"), lastRatingEvent(whole.output) + 1);
}

TEST(ProgressOrder, TheCatalogueOpensTheExperimentsInUnlockOrder) {
  const int expected[] = {shipped::kBalloon, shipped::kRainbow, shipped::kLemon,
                          shipped::kRcBoat,  shipped::kVolcano, shipped::kWalkingWater};
  const auto& rows = shippedCatalogue().inUnlockOrder();
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t gate = 0; gate < rows.size(); ++gate) {
    EXPECT_EQ(rows[gate].scene, expected[gate]) << gate;
    EXPECT_EQ(rows[gate].gate, static_cast<int>(gate));
  }
}

// 0 to 6, and the value that endless walking-water runs end at: 5 or more opens every card.
TEST(UnlockGate, AButtonOpensFromItsOwnProgressValue) {
  for (int stored : {0, 1, 2, 3, 4, 5, 6, kTop}) {
    fz::TestEngine t;
    t.engine.prefs().setInt("UnlockScene", stored);
    std::vector<fz::Button*> buttons;
    for (int gate = 0; gate <= 5; ++gate) {
      auto& object = t.make("Play " + std::to_string(gate));
      auto& button = object.addComponent<fz::Button>();
      button.interactable = false;
      object.addComponent<UnlockScene>().myUnlockInd = gate;
      buttons.push_back(&button);
    }
    t.frames(1);
    for (int gate = 0; gate <= 5; ++gate)
      EXPECT_EQ(buttons[gate]->interactable, stored >= gate)
          << "stored " << stored << " gate " << gate;
  }
}

}  // namespace
