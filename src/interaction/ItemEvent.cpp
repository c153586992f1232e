/*
 * Keeps callbacks in subscription order under ids that are never reused, and raises them by id
 * rather than by position, so the list may change under a running raise.
 */
#include "interaction/ItemEvent.h"

#include <algorithm>

namespace fizzy {

ItemEvent::Id ItemEvent::subscribe(std::function<void()> callback) {
  const Id id = nextId_++;
  callbacks_.emplace_back(id, std::move(callback));
  return id;
}

void ItemEvent::unsubscribe(Id id) {
  std::erase_if(callbacks_, [id](const auto& entry) { return entry.first == id; });
}

void ItemEvent::raise() {
  if (callbacks_.empty()) return;
  // A callback subscribed during the raise is not in this snapshot and waits for the next one.
  std::vector<Id> ids;
  for (const auto& entry : callbacks_) ids.push_back(entry.first);
  for (Id id : ids) {
    auto it = std::find_if(callbacks_.begin(), callbacks_.end(),
                           [id](const auto& entry) { return entry.first == id; });
    // With ids 1, 2, 3, if 1 unsubscribes 2, the lookup misses 2 and goes on to 3.
    if (it == callbacks_.end()) continue;
    std::function<void()> callback = it->second;  // a copy: the callback may unsubscribe itself
    callback();
  }
}

}  // namespace fizzy
