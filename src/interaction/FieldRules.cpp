/*
 * A content rule that answers with text instead of a bool; an empty handle and an object without
 * an Image fail alike.
 */
#include "interaction/FieldRules.h"

#include "platform/core/GameObject.h"
#include "platform/nodes/Image.h"

namespace fizzy {

std::string filledImage(const fz::Handle<fz::GameObject>& object) {
  const fz::GameObject* o = object.get();
  const fz::Image* image = o ? o->getComponent<fz::Image>() : nullptr;
  return image && image->filled ? "" : "needs an Image with \"filled\" set";
}

}  // namespace fizzy
