#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/Assets.h"

namespace fz {

// A picture in the world, centred on its object, `size` world units across before the object's
// scale. Drawn by sorting layer ("Default" below "Drag"), then order in layer, then hierarchy.
class SpriteRenderer : public Component {
 public:
  SpriteAsset sprite;
  Color color;
  Vec2 size{1, 1};
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
};

}  // namespace fz
