#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Handle.h"

namespace fz {
class GameObject;
}

namespace fizzy {

// A content rule for a manager's list of objects that the chains index without looking: its
// first `used` entries must be there and set. Adds "\"name\" needs N entries, has M", or
// "\"name\"[i] is not set" for each empty one, to `problems`.
void needEntries(const char* name, const std::vector<fz::Handle<fz::GameObject>>& list,
                 std::size_t used, std::vector<std::string>& problems);

}  // namespace fizzy
