#include "platform/nodes/Button.h"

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

}  // namespace fz
