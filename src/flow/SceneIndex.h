#pragma once

namespace fizzy {

// Build indices of the game's scenes.
namespace scenes {
constexpr int kMainMenu = 0;
constexpr int kLoading = 1;
constexpr int kSelection = 2;
constexpr int kBalloon = 3;
constexpr int kLemon = 4;
constexpr int kRainbow = 5;
constexpr int kRcBoat = 6;
constexpr int kWalkingWater = 7;
constexpr int kVolcano = 8;
constexpr int kAfterWalkingWater = 9;
constexpr int kCount = 10;
}  // namespace scenes

}  // namespace fizzy
