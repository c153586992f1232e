#pragma once
#include <string>

namespace fz {

// What a rewarded ad grants once it has been watched to its end.
struct AdReward {
  std::string type = "Reward";
  int amount = 10;
};

}  // namespace fz
