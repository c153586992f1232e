#pragma once
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/WorldShape.h"
#include "platform/scene/CallBinding.h"

namespace fz {

// A UI control: a click runs its bound calls in order. A button that is not interactable is
// drawn dimmed and never clicks; a press on it goes no further (see PointerSystem).
class Button : public Component {
 public:
  bool interactable = true;
  std::vector<CallBinding> onClick;
  // The rectangle that takes presses, in design pixels around the object: it may be larger than
  // the picture (a fingertip's reach around a small key). Zero takes the size of the object's
  // Image.
  Vec2 size{0, 0};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
  bool held = false;  // pressed and not yet released: drawn with pressedColor

  // What a click does (also usable from code and scripts).
  void click();

  // The rectangle that takes presses where it is now in the world, turned and scaled with the
  // object; none for a button without a size and without an image.
  std::optional<WorldShape> pressShape() const;

  // How the button tints the graphics on its object and under it: pressedColor while held,
  // disabledColor while not interactable, otherwise untouched (white).
  Color tint() const;
  // The tint a graphic takes from the nearest enabled button on its object or above it; white
  // without one.
  static Color tintOf(const Component& graphic);
};

}  // namespace fz
