#pragma once

// The build indices of the shipped experiments, as content/experiments.json gives them (the
// catalogue's own test holds these against it), and of the matching game walking water leads to.
namespace shipped {
constexpr int kBalloon = 3;
constexpr int kLemon = 4;
constexpr int kRainbow = 5;
constexpr int kRcBoat = 6;
constexpr int kWalkingWater = 7;
constexpr int kVolcano = 8;
constexpr int kAfterWalkingWater = 9;
}  // namespace shipped
