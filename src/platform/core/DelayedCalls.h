#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fz {

// "Call this after a delay" on scaled game time. A call whose owner was destroyed is dropped.
class DelayedCalls {
 public:
  void add(Handle<Component> owner, double dueTime, std::function<void()> call);
  // Runs every call due at `now`, in the order they were made. Calls added while running wait
  // for the next run, even when already due.
  void run(double now);
  void cancel(const Component* owner);
  size_t pending() const { return calls_.size(); }
  void clear() { calls_.clear(); }

 private:
  struct Call {
    Handle<Component> owner;
    double due;
    std::function<void()> call;
  };
  std::vector<Call> calls_;
};

}  // namespace fz
