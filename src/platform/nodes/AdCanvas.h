#pragma once
#include <string>

#include "platform/core/Math.h"

namespace fz {

class Button;
class Component;
class Engine;
class GameObject;
class Image;
class Text;

// Builds the SDK's pictures (and the rating pop-up) out of ordinary engine objects in the
// persistent scene, so that they survive scene loads and the normal renderer draws them above the
// game: a canvas at the world origin (children in design pixels, (0, 0) the screen's centre, y up)
// on the "Drag" layer at a very high order, with images and texts under it.
class AdCanvas {
 public:
  static constexpr int kBannerOrder = 30000;
  static constexpr int kFullScreenOrder = 32000;

  static GameObject& create(Engine& engine, const std::string& name, int sortingOrder);
  static Image& addImage(GameObject& parent, const std::string& name, const std::string& svg,
                         Vec2 size, Vec2 position);
  static Text& addText(GameObject& parent, const std::string& name, const std::string& text,
                       float fontSize, Vec2 size, Vec2 position);
  // A picture that is a button: its click calls `method` (registered on the target's type)
  // on `target`, with `argument` for a method that takes a number.
  static Button& addButton(GameObject& parent, const std::string& name, const std::string& svg,
                           Vec2 size, Vec2 position, Component& target, const char* method,
                           int argument = 0);
};

}  // namespace fz
