#pragma once
#include <functional>
#include <vector>

namespace fz {

// An SDK event that any number of handlers subscribe to (`ad.onAdFullScreenContentClosed +=
// [] { ... };`). Handlers run on the main thread in the order they subscribed. A handler that
// subscribes while the event is being raised first runs the next time.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  AdEvent& operator+=(Handler handler) {
    if (handler) handlers_.push_back(std::move(handler));
    return *this;
  }
  void clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }

  void raise(Args... args) const {
    const auto handlers = handlers_;  // a handler may subscribe or destroy the ad
    for (const auto& handler : handlers) handler(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace fz
