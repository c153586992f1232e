#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace fizzy {

// A list of callbacks without arguments that other code subscribes to and unsubscribes from;
// raising it calls them in the order they subscribed. Raising with no subscriber does nothing.
// A callback may unsubscribe itself or others while the event is being raised: the callbacks
// called are the ones subscribed when the raise began, minus those unsubscribed since.
class ItemEvent {
 public:
  using Id = int;

  Id subscribe(std::function<void()> callback);
  void unsubscribe(Id id);
  void raise();

  bool empty() const { return callbacks_.empty(); }

 private:
  std::vector<std::pair<Id, std::function<void()>>> callbacks_;
  Id nextId_ = 1;
};

}  // namespace fizzy
