#pragma once
#include <string>

#include "platform/rating/GrownUpGate.h"
#include "support/GameHarness.h"

namespace fizzy {

// Script lines that answer the grown-up gate now on the screen on its number pad, as a grown-up
// who reads the sum would: the right sum, or one a little off it. Empty when no sum is asked.
inline std::string gateAnswerLines(testing_support::GameHarness& game, bool right) {
  const auto& question = game.engine.service<fz::GrownUpGate>().question();
  if (!question) return "";
  std::string lines;
  for (char digit : std::to_string(question->sum() + (right ? 0 : 1)))
    lines += "click \"Key " + std::string(1, digit) + "\"\n";
  return lines + "click Enter\n";
}

}  // namespace fizzy
