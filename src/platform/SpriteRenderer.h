#pragma once
#include <string>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"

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
