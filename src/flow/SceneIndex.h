#pragma once

namespace fizzy {

// Build indices of the scenes every route of the game knows. The experiments' scenes, and where
// each one leads, are listed in the experiment catalogue (content/experiments.json).
namespace scenes {
constexpr int kMainMenu = 0;
constexpr int kLoading = 1;
constexpr int kSelection = 2;
}  // namespace scenes

}  // namespace fizzy
