/*
 * Makes an object draggable in two ways: switching on the Drag it already carries, or adding one
 * and giving it its indicator.
 */
#include "interaction/DragArming.h"

#include "interaction/Drag.h"
#include "platform/core/GameObject.h"

namespace fizzy {

void enableDrag(ObjectRef item) {
  if (!item.object) return;
  if (Drag* drag = item.object->getComponent<Drag>()) drag->setEnabled(true);
}

Drag* addDrag(ObjectRef object, ObjectRef ind) {
  if (!object.object) return nullptr;
  Drag& drag = object.object->addComponent<Drag>();
  drag.ind = fz::Handle<fz::GameObject>(ind.object);
  return &drag;
}

}  // namespace fizzy
