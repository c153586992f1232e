#pragma once
#include <array>
#include <random>
#include <string>

namespace fz {

// The question that stands between a child and the store page: a sum that a grown-up answers
// at a glance, with three big answers to pick from (one right).
struct GrownUpQuestion {
  int first = 0;
  int second = 0;
  std::array<int, 3> answers{};
  int rightAnswer = 0;  // index into answers

  int sum() const { return first + second; }
  std::string text() const;  // "How much is 14 + 7?"

  // A two-digit number plus a one-digit one; the wrong answers lie close to the sum.
  static GrownUpQuestion make(std::mt19937& random);
};

}  // namespace fz
