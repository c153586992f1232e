#pragma once
#include <functional>

#include "interaction/ObjectRef.h"
#include "platform/tween/Chain.h"

namespace fizzy {

// Pieces of chain that every experiment's steps end with, joined with Chain::then():
//   .link([c] { putAway(c.item()); })
//   .then(slideInAndArm(m->GlueGun, 550, 1.0f, m->Indicator))   // 1.f, 1.g
using ChainPiece = std::function<fz::Chain(fz::Chain)>;

// A link: sound "in", and the item slides to local x over `seconds`. The slide is the child's
// to interrupt: grabbing the item stops it there, and the rest of the chain with it.
ChainPiece slideIn(ObjectRef item, float localX, float seconds);
// A link of instant actions: the next step's indicator shows and the trigger shapes of its item
// (and, where the step needs it, of its target) come on.
ChainPiece armNext(ObjectRef indicator, ObjectRef item, ObjectRef target = nullptr);
// The two in a row: the usual end of a step.
ChainPiece slideInAndArm(ObjectRef item, float localX, float seconds, ObjectRef indicator,
                         ObjectRef target = nullptr);

}  // namespace fizzy
