/*
 * Draws two addends from the caller's random engine and words their sum as a question, in fixed
 * English or through the string table.
 */
#include "platform/rating/GrownUpQuestion.h"

#include "platform/core/StringTable.h"

namespace fz {

std::string GrownUpQuestion::text() const {
  return "How much is " + std::to_string(first) + " + " + std::to_string(second) + "?";
}

std::string GrownUpQuestion::shownText(StringTable& strings) const {
  return strings.format("gate.question",
                        {{"a", std::to_string(first)}, {"b", std::to_string(second)}});
}

GrownUpQuestion GrownUpQuestion::make(std::mt19937& random) {
  // Both ends are inclusive, so sums run from 22 to 98.
  std::uniform_int_distribution<int> number(11, 49);
  GrownUpQuestion q;
  q.first = number(random);
  q.second = number(random);
  return q;
}

}  // namespace fz
