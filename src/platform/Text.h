#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace fz {

enum class TextAlign { Left, Center, Right };

// UI text on a canvas, laid out in a box of `size` design pixels centred on its object.
class Text : public Component {
 public:
  std::string text;
  float fontSize = 48;
  Color color{0.169f, 0.176f, 0.259f, 1};
  Vec2 size{400, 100};
  TextAlign alignment = TextAlign::Center;
};

}  // namespace fz
