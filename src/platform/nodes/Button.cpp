/*
 * Runs a button's bound calls, works out where it takes presses and which tint it lends to
 * graphics. The press area and the tint are derived from the current fields at each call, so no
 * cached copy needs refreshing.
 */
#include "platform/nodes/Button.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Image.h"
#include "platform/scene/ComponentRegistry.h"

namespace fz {

FZ_REGISTER(Button) {
  t.field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .field("size", &Button::size)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor);
}

void Button::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  const auto calls = onClick;  // a call may load a scene or change the list
  for (const auto& call : calls) call.invoke();
}

std::optional<WorldShape> Button::pressShape() const {
  Vec2 extent = size;
  // Only zero on both sides falls back to the Image: a 120 by 80 picture then gives half sides of
  // 60 and 40.
  if (extent.x == 0 && extent.y == 0) {
    const Image* image = gameObject().getComponent<Image>();
    if (!image) return std::nullopt;
    extent = image->size;
  }
  const Vec2 half{std::fabs(extent.x) / 2, std::fabs(extent.y) / 2};
  return WorldShape::fromLocal(WorldShape::Kind::Box, transform().worldMatrix(), {}, half);
}

Color Button::tint() const {
  // Being not interactable wins over being held.
  if (!interactable) return disabledColor;
  if (held) return pressedColor;
  return Color::white();
}

Color Button::tintOf(const Component& graphic) {
  // A disabled button is passed over and the search goes on to its parents.
  for (const Transform* t = &graphic.transform(); t; t = t->parent())
    if (const Button* button = t->gameObject().getComponent<Button>(); button && button->enabled())
      return button->tint();
  return Color::white();
}

}  // namespace fz
