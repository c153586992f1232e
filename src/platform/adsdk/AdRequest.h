#pragma once
#include <map>
#include <string>
#include <vector>

namespace fz {

// What an ad manager asks for. A default request (no keywords, no extras) is what the game
// uses; the SDK adds its global RequestConfiguration to every request it sends.
struct AdRequest {
  std::vector<std::string> keywords;
  std::map<std::string, std::string> extras;
};

}  // namespace fz
