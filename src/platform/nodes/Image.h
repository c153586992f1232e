#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/Assets.h"

namespace fz {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// A UI picture on a canvas, `size` design pixels across, centred on its object. With `filled`
// only `fillAmount` (0..1) of it shows, from `fillOrigin` (0 = left/bottom/top for the radial
// fill, 1 = right/top/right...).
class Image : public Component {
 public:
  SpriteAsset sprite;
  Color color;
  Vec2 size{100, 100};
  bool filled = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1.0f;
};

}  // namespace fz
