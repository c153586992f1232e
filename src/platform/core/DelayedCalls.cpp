#include "platform/core/DelayedCalls.h"

#include <algorithm>

namespace fz {

void DelayedCalls::add(Handle<Component> owner, double dueTime, std::function<void()> call) {
  calls_.push_back({std::move(owner), dueTime, std::move(call)});
}

void DelayedCalls::run(double now) {
  // Take out what is due first, so that calls made by the calls never invalidate the walk.
  std::vector<Call> due;
  auto split = std::stable_partition(calls_.begin(), calls_.end(),
                                     [&](const Call& c) { return c.due > now; });
  std::move(split, calls_.end(), std::back_inserter(due));
  calls_.erase(split, calls_.end());
  for (auto& c : due)
    if (c.owner.alive()) c.call();
}

void DelayedCalls::cancel(const Component* owner) {
  std::erase_if(calls_, [&](const Call& c) { return c.owner.get() == owner; });
}

}  // namespace fz
