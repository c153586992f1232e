#pragma once
#include "platform/core/Handle.h"

namespace fz {
class GameObject;
}

namespace fizzy {

// Any way game code holds a scene object: a manager's handle field, a contact's item, a pointer.
// The step actions take it so that a chain reads `hide(m->Indicator)` and `hide(c.item())` alike;
// an empty one makes them do nothing.
struct ObjectRef {
  fz::GameObject* object = nullptr;
  ObjectRef(fz::GameObject* o) : object(o) {}                          // NOLINT: converting
  ObjectRef(fz::GameObject& o) : object(&o) {}                         // NOLINT
  ObjectRef(const fz::Handle<fz::GameObject>& h) : object(h.get()) {}  // NOLINT
};

}  // namespace fizzy
