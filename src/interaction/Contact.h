#pragma once
#include "interaction/Drag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/nodes/Collider2D.h"

namespace fizzy {

// One contact that reached a step handler: the trigger shape that entered (the item's) and the
// handler that received it. A row's chain keeps its own copy in every link, so chains of
// different contacts never mix their items. Both parts are weak: once the item or the handler
// is gone they read as null, and the handler's chain has stopped anyway.
template <class Handler>
struct Contact {
  fz::Handle<fz::Collider2D> shape;
  fz::Handle<Handler> handler;

  fz::GameObject* item() const {
    fz::Collider2D* s = shape.get();
    return s ? &s->gameObject() : nullptr;
  }
  fz::GameObject* target() const {
    Handler* h = handler.get();
    return h ? &h->gameObject() : nullptr;
  }
  // The item's Drag; null for an object that is not (or no longer) an item.
  Drag* drag() const {
    fz::GameObject* i = item();
    return i ? i->getComponent<Drag>() : nullptr;
  }
};

}  // namespace fizzy
