/*
 * Turns gaps in an object list into messages appended to the caller's vector, testing the length
 * before the entries.
 */
#include "experiments/ObjectLists.h"

#include "platform/core/GameObject.h"

namespace fizzy {

void needEntries(const char* name, const ObjectList& list, std::size_t used,
                 std::vector<std::string>& problems) {
  if (list.size() < used) {
    problems.push_back(std::string("\"") + name + "\" needs " + std::to_string(used) +
                       " entries, has " + std::to_string(list.size()));
    // The loop below would read past the end of a short list, so its unset entries go unreported.
    return;
  }
  // Entries from `used` on may be unset.
  for (std::size_t i = 0; i < used; ++i)
    if (!list[i])
      problems.push_back(std::string("\"") + name + "\"[" + std::to_string(i) + "] is not set");
}

}  // namespace fizzy
