#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace fz {

// Where a banner stands on the screen. Scene files name the values as written here
// ("Bottom", "TopLeft", ...), so an ad manager can keep one as an editor-set field.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

inline std::vector<std::pair<AdPosition, std::string>> fzEnumNames(AdPosition*) {
  return {{AdPosition::Top, "Top"},
          {AdPosition::Bottom, "Bottom"},
          {AdPosition::TopLeft, "TopLeft"},
          {AdPosition::TopRight, "TopRight"},
          {AdPosition::BottomLeft, "BottomLeft"},
          {AdPosition::BottomRight, "BottomRight"},
          {AdPosition::Center, "Center"}};
}

// The name trace lines use: "top", "bottom-left", "center", ...
std::string adPositionTraceName(AdPosition position);

// Where the centre of an ad `size` design pixels large stands at `position`, in design pixels
// from the centre of the 1920 x 1080 screen (y up): flush with the edges it names.
Vec2 adPositionCentre(AdPosition position, Vec2 size);

}  // namespace fz
