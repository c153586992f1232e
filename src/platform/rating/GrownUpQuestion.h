#pragma once
#include <random>
#include <string>

namespace fz {

class StringTable;

// The question that stands between a child and a page outside the game: the sum of two
// two-digit numbers, typed on a number pad. A grown-up answers it at a glance; a child who
// cannot read numbers yet, pressing keys at random, gets through about once in a hundred tries.
struct GrownUpQuestion {
  int first = 0;
  int second = 0;

  int sum() const { return first + second; }
  std::string text() const;  // "How much is 24 + 37?", as the trace writes it
  std::string shownText(StringTable& strings) const;  // in the language in use

  // Both numbers from 11 to 49, so the sum always has two digits and needs carrying or thought.
  static GrownUpQuestion make(std::mt19937& random);
};

}  // namespace fz
