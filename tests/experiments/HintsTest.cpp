#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "interaction/GestureHint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/GameHarness.h"
#include "support/RunProgram.h"
#include "support/ShippedScenes.h"

namespace {

using testing_support::GameHarness;

// Every step can be found without words. The built-in play of each experiment and of the
// matching game is walked line by line, and at each wait for the child (every drag and click,
// just before it runs) a hand must be seen that begins on the item to drag or the thing to tap,
// and for a drag turns back on the target the item goes onto, with its picture on that way now.
// No other hand may be seen at the same moment, pointing elsewhere.
constexpr float kNear = 150;  // design pixels

struct HintCase {
  const char* name;
  int scene;
  // How long a child may wait for the hand: the matching game lets the child try first (5 s)
  // and then shows the pictures in turn. The experiments' hands show as their steps wait.
  double patience;
};

void PrintTo(const HintCase& c, std::ostream* os) {
  *os << c.name;
}

float pixels(fz::Vec3 a, fz::Vec3 b) {
  return 100 * std::hypot(a.x - b.x, a.y - b.y);
}

// From p to the nearest point of the way from a to b, in design pixels.
float pixelsToTheWay(fz::Vec3 p, fz::Vec3 a, fz::Vec3 b) {
  const fz::Vec3 ab = b - a;
  const float length2 = ab.x * ab.x + ab.y * ab.y;
  const float t = length2 > 0
                      ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2, 0.0f, 1.0f)
                      : 0.0f;
  return pixels(p, fz::lerp(a, b, t));
}

// A hand the child sees: its hint shows, and the picture is there and not shrunk to nothing.
bool seen(const fizzy::GestureHint& hint) {
  const fz::GameObject* hand = hint.hand.get();
  return hint.showing() && hand && hand->activeInHierarchy() &&
         hand->transform().lossyScale().x > 0;
}

// What is wrong with the hand: "" when it shows the way from `item` (onto `target`).
std::string wrongWith(const fizzy::GestureHint& hint, const fz::GameObject& item,
                      const fz::GameObject* target) {
  std::ostringstream why;
  const fz::Vec3 begins = hint.restPoint(), turns = hint.turnPoint();
  const fz::Vec3 picture = hint.hand->transform().position();
  if (pixels(begins, item.transform().position()) > kNear)
    why << "begins " << pixels(begins, item.transform().position()) << " px from the item";
  else if (target && pixels(turns, target->transform().position()) > kNear)
    why << "turns " << pixels(turns, target->transform().position()) << " px from the target";
  else if (pixelsToTheWay(picture, begins, turns) > kNear)
    why << "is drawn " << pixelsToTheWay(picture, begins, turns) << " px off its way";
  return why.str();
}

// "" when the hands seen now are right for the line; otherwise what was seen.
std::string handsFor(GameHarness& game, const fz::GameObject& item, const fz::GameObject* target) {
  std::string problems;
  bool any = false;
  for (const fizzy::GestureHint* hint : game.engine.findObjectsOfType<fizzy::GestureHint>()) {
    if (!seen(*hint)) continue;
    any = true;
    if (std::string why = wrongWith(*hint, item, target); !why.empty())
      problems += " \"" + hint->gameObject().name + "\" " + why + ";";
  }
  return any ? problems : " no hand is seen";
}

class EveryWait : public testing::TestWithParam<HintCase> {};

TEST_P(EveryWait, ShowsAHandOnWhatTheStepWaitsFor) {
  const HintCase& c = GetParam();
  GameHarness game(c.scene);
  const std::string label = "autoplay/" + std::to_string(c.scene) + ".txt";
  std::vector<std::string> errors;
  const auto commands = fizzy::ScriptRunner::parse(
      testing_support::readFile(std::string(FIZZY_BUILD_CONTENT_DIR) + "/" + label), label, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  int waits = 0;
  for (const auto& command : commands) {
    const bool drag = command.verb == "drag";
    if (drag || command.verb == "click") {
      ++waits;
      const fz::GameObject* item = game.engine.find(command.args[0], false);
      const fz::GameObject* target = drag ? game.engine.find(command.args[1], false) : nullptr;
      ASSERT_NE(item, nullptr) << command.text;
      ASSERT_TRUE(target || !drag) << command.text;
      std::string problems = handsFor(game, *item, target);
      for (double waited = 0; !problems.empty() && waited < c.patience; waited += 0.1) {
        game.advance(0.1);
        problems = handsFor(game, *item, target);
      }
      EXPECT_EQ(problems, "") << label << ":" << command.line << " " << command.text;
    }
    ASSERT_TRUE(game.run(command.text)) << game.error();
  }
  EXPECT_GT(waits, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryPlay, EveryWait,
                         testing::Values(HintCase{"Balloon", shipped::kBalloon, 0},
                                         HintCase{"LemonBattery", shipped::kLemon, 0},
                                         HintCase{"Rainbow", shipped::kRainbow, 0},
                                         HintCase{"Boat", shipped::kRcBoat, 0},
                                         HintCase{"WalkingWater", shipped::kWalkingWater, 0},
                                         HintCase{"Volcano", shipped::kVolcano, 0},
                                         HintCase{"MatchingGame", shipped::kAfterWalkingWater, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
