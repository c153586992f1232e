#include "platform/rating/GrownUpQuestion.h"

#include <algorithm>
#include <vector>

namespace fz {

std::string GrownUpQuestion::text() const {
  return "How much is " + std::to_string(first) + " + " + std::to_string(second) + "?";
}

GrownUpQuestion GrownUpQuestion::make(std::mt19937& random) {
  GrownUpQuestion q;
  q.first = std::uniform_int_distribution<int>(11, 19)(random);
  q.second = std::uniform_int_distribution<int>(3, 9)(random);
  std::vector<int> offsets = {-3, -2, -1, 1, 2, 3};
  std::shuffle(offsets.begin(), offsets.end(), random);
  q.rightAnswer = std::uniform_int_distribution<int>(0, 2)(random);
  int wrong = 0;
  for (int i = 0; i < 3; ++i)
    q.answers[i] = i == q.rightAnswer ? q.sum() : q.sum() + offsets[wrong++];
  return q;
}

}  // namespace fz
