#pragma once
#include <string>

#include "platform/core/Math.h"

namespace fz {

// The banner sizes the SDK offers, as a phone SDK measures them in device-independent points:
// the standard banner 320 x 50, the smart banner (the full width of the screen, 50 high on a
// phone held sideways) and the medium rectangle 300 x 250.
enum class AdSize { Banner, SmartBanner, MediumRectangle };

// The test network lays ads out at two design pixels per point (1080 design pixels are about
// 540 points, the height of a phone held sideways).
constexpr float kAdDesignPixelsPerPoint = 2.0f;
constexpr float kAdScreenWidth = 1920.0f;
constexpr float kAdScreenHeight = 1080.0f;

// Width and height in points; the smart banner counts as the full screen width.
Vec2 adSizePoints(AdSize size);
// Width and height in design pixels, as the banner is drawn.
Vec2 adSizeDesignPixels(AdSize size);
// "banner", "smart-banner", "medium-rectangle" (trace lines).
std::string adSizeTraceName(AdSize size);

}  // namespace fz
