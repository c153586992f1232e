#pragma once
#include <string>

#include "platform/core/Handle.h"

namespace fz {
class GameObject;
}

namespace fizzy {

// Extra rules for required manager fields (TypeBuilder::field(..., fz::required, rule)): each
// returns what is wrong with a set value, or an empty string.

// A fill tween fills it (a glue bead, lava): it needs a UI image with "filled" set.
std::string filledImage(const fz::Handle<fz::GameObject>& object);

}  // namespace fizzy
