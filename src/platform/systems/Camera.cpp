/*
 * Fits the fixed design picture into whatever output size it is given and converts points between
 * output pixels and world units. Both conversions read the viewport that setOutputSize last
 * computed, so a resize must reach it before points are converted.
 */
#include "platform/systems/Camera.h"

#include <algorithm>

namespace fz {

Camera::Camera(Engine& /*engine*/) {
  setOutputSize(outputWidth_, outputHeight_);
}

void Camera::setOutputSize(int width, int height) {
  // A zero size would give a zero scale, and screenToWorld would then divide by zero.
  outputWidth_ = std::max(width, 1);
  outputHeight_ = std::max(height, 1);
  const float w = static_cast<float>(outputWidth_), h = static_cast<float>(outputHeight_);
  // Fit the design picture inside the output: the side that is too long gets the bars.
  const float scale = std::min(w / kDesignWidth, h / kDesignHeight);
  // For 1600 x 1200 the scale is 0.833, giving a 1600 x 900 picture with 150-pixel bars above and
  // below.
  const float viewWidth = kDesignWidth * scale, viewHeight = kDesignHeight * scale;
  viewport_ = {(w - viewWidth) / 2, (h - viewHeight) / 2, viewWidth, viewHeight};
}

Vec2 Camera::screenToWorld(Vec2 screenPixels) const {
  const float perUnit = pixelsPerWorldUnit();
  const float centreX = viewport_.x + viewport_.w / 2, centreY = viewport_.y + viewport_.h / 2;
  return {(screenPixels.x - centreX) / perUnit, (centreY - screenPixels.y) / perUnit};
}

Vec2 Camera::worldToScreen(Vec2 world) const {
  const float perUnit = pixelsPerWorldUnit();
  const float centreX = viewport_.x + viewport_.w / 2, centreY = viewport_.y + viewport_.h / 2;
  return {centreX + world.x * perUnit, centreY - world.y * perUnit};
}

}  // namespace fz
