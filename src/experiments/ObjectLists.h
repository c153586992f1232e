#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace fizzy {

// A manager's list of the scene's objects (beakers, nails, tyres, hands...).
using ObjectList = std::vector<fz::Handle<fz::GameObject>>;

// Entry `index` of the list, or nothing when the scene holds fewer: the chains read their lists
// through this, so a short list never reads past its end (the content check reports it).
inline fz::GameObject* objectAt(const ObjectList& list, std::size_t index) {
  return index < list.size() ? list[index].get() : nullptr;
}

// A content rule for a list that the chains index without looking: its first `used` entries
// must be there and set. Adds "\"name\" needs N entries, has M", or "\"name\"[i] is not set"
// for each empty one, to `problems`.
void needEntries(const char* name, const ObjectList& list, std::size_t used,
                 std::vector<std::string>& problems);

}  // namespace fizzy
