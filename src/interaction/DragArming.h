#pragma once
#include "interaction/ObjectRef.h"

namespace fizzy {

class Drag;

// Making an object draggable when its step comes, for scenes that leave an item's Drag
// disabled (or leave it out) until then. Each call skips an object that is gone.

// Enable the item's Drag: from now on the child can pick it up.
void enableDrag(ObjectRef item);
// Turn the object into an item: a new Drag with its default settings (it jumps back when let
// go untaken) whose indicator is `ind`. Returns the new Drag, or null when the object is gone.
Drag* addDrag(ObjectRef object, ObjectRef ind);

}  // namespace fizzy
