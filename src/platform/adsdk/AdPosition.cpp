/*
 * Gives a banner's place its trace word and the point its centre stands on. Both switch over the
 * enum without a default and answer a value outside it after the switch.
 */
#include "platform/adsdk/AdPosition.h"

#include "platform/adsdk/AdSize.h"

namespace fz {

std::string adPositionTraceName(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return "top";
    case AdPosition::Bottom:
      return "bottom";
    case AdPosition::TopLeft:
      return "top-left";
    case AdPosition::TopRight:
      return "top-right";
    case AdPosition::BottomLeft:
      return "bottom-left";
    case AdPosition::BottomRight:
      return "bottom-right";
    case AdPosition::Center:
      return "center";
  }
  return "unknown";
}

Vec2 adPositionCentre(AdPosition position, Vec2 size) {
  // Half the ad's own size is taken off so that its edge, not its centre, meets the screen's edge.
  // A 640 x 100 ad at BottomLeft gets x = -960 + 320 = -640 and y = -540 + 50 = -490.
  const float left = -kAdScreenWidth / 2 + size.x / 2;
  const float right = kAdScreenWidth / 2 - size.x / 2;
  const float top = kAdScreenHeight / 2 - size.y / 2;
  const float bottom = -kAdScreenHeight / 2 + size.y / 2;
  switch (position) {
    case AdPosition::Top:
      return {0, top};
    case AdPosition::Bottom:
      return {0, bottom};
    case AdPosition::TopLeft:
      return {left, top};
    case AdPosition::TopRight:
      return {right, top};
    case AdPosition::BottomLeft:
      return {left, bottom};
    case AdPosition::BottomRight:
      return {right, bottom};
    case AdPosition::Center:
      return {0, 0};
  }
  return {0, 0};
}

}  // namespace fz
