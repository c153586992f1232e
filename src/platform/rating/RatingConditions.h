#pragma once

namespace fz {

// When the rating pop-up may show. All must hold; and never again once the player has chosen
// "Rate now" (and opened the store) or "No, thanks".
struct RatingConditions {
  int daysSinceFirstStart = 3;  // whole days since the package was first used
  int events = 5;               // custom events counted since then
  int daysBetweenPrompts = 7;   // days since the pop-up last showed ("Later" brings it back)
};

}  // namespace fz
