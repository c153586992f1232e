#pragma once
#include <string>

#include "platform/core/Component.h"

namespace fz {

// The root of a scene's UI: children are laid out in design pixels (the object has scale 0.01
// at the world origin). Its sorting layer and order place the whole UI among the sprites.
class Canvas : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
};

}  // namespace fz
