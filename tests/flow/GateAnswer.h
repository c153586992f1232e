#pragma once
#include <string>

#include "platform/rating/GrownUpGate.h"
#include "support/GameHarness.h"

namespace fizzy {

// Script lines that answer the grown-up gate now on the screen on its number pad, as a grown-up
// who reads the sum would: the right sum, or one a little off it, after which the card shakes
// and the gate closes. Empty when no sum is asked.
inline std::string gateAnswerLines(testing_support::GameHarness& game, bool right) {
  const auto& question = game.engine.service<fz::GrownUpGate>().question();
  if (!question) return "";
  std::string lines;
  for (char digit : std::to_string(question->sum() + (right ? 0 : 1)))
    lines += "click \"Key " + std::string(1, digit) + "\"\n";
  lines += "click Enter\n";
  if (!right) lines += "wait " + std::to_string(fz::GrownUpGate::kShakeSeconds + 0.1) + "\n";
  return lines;
}

}  // namespace fizzy
