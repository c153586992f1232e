/*
 * Gives each banner size its measures and trace word; design pixels are derived from the points,
 * so the two cannot drift apart.
 */
#include "platform/adsdk/AdSize.h"

namespace fz {

Vec2 adSizePoints(AdSize size) {
  switch (size) {
    case AdSize::Banner:
      return {320, 50};
    case AdSize::SmartBanner:
      // 1920 / 2 = 960 points, which adSizeDesignPixels turns back into the full 1920.
      return {kAdScreenWidth / kAdDesignPixelsPerPoint, 50};
    case AdSize::MediumRectangle:
      return {300, 250};
  }
  return {320, 50};
}

Vec2 adSizeDesignPixels(AdSize size) {
  return adSizePoints(size) * kAdDesignPixelsPerPoint;
}

std::string adSizeTraceName(AdSize size) {
  switch (size) {
    case AdSize::Banner:
      return "banner";
    case AdSize::SmartBanner:
      return "smart-banner";
    case AdSize::MediumRectangle:
      return "medium-rectangle";
  }
  return "unknown";
}

}  // namespace fz
