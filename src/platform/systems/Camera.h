#pragma once
#include "platform/core/Math.h"

namespace fz {

class Engine;

// A rectangle in output pixels, y down from the top-left corner.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The game's one orthographic camera, looking at the world origin. The 1920 x 1080 design
// picture shows 10.8 world units from bottom to top; on an output of any other shape it keeps its
// proportions and sits centred between black bars on the long side.
class Camera {
 public:
  static constexpr float kDesignWidth = 1920.0f;
  static constexpr float kDesignHeight = 1080.0f;
  static constexpr float kHalfHeight = 5.4f;  // world units from the centre to the top edge
  static constexpr float kHalfWidth = kHalfHeight * kDesignWidth / kDesignHeight;

  explicit Camera(Engine& engine);

  // The window's size in pixels (headless: the design size). Sizes below one pixel count as one.
  void setOutputSize(int width, int height);
  int outputWidth() const { return outputWidth_; }
  int outputHeight() const { return outputHeight_; }

  // Where the design picture lands in the output.
  Rect viewport() const { return viewport_; }
  float pixelsPerWorldUnit() const { return viewport_.h / (2 * kHalfHeight); }

  // Screen pixels have y down, the world y up. Points in the bars map beyond the view's edges.
  Vec2 screenToWorld(Vec2 screenPixels) const;
  Vec2 worldToScreen(Vec2 world) const;

 private:
  int outputWidth_ = static_cast<int>(kDesignWidth);
  int outputHeight_ = static_cast<int>(kDesignHeight);
  Rect viewport_{0, 0, kDesignWidth, kDesignHeight};
};

}  // namespace fz
