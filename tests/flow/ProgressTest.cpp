#include <gtest/gtest.h>

#include <limits>

#include "flow/ExperimentCatalogue.h"
#include "flow/Progress.h"
#include "flow/UnlockScene.h"
#include "platform/nodes/Button.h"
#include "platform/store/KeyValueStore.h"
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
