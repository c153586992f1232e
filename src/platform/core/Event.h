#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace fz {

// A list of callbacks that other code subscribes to and unsubscribes from; raising it calls them
// in the order they subscribed, with the raise's arguments. Raising with no subscriber does
// nothing.
//
// While it is being raised, the callbacks called are the ones subscribed when the raise began,
// minus those unsubscribed since: a callback may unsubscribe itself or others, and one that
// subscribes during a raise first runs at the next. clear() unsubscribes every callback, and so
// does destroying the event: a callback may destroy the object the event belongs to (an ad that
// drops itself when it closes), and the callbacks after it are then not called.
//
//   ad.onAdFullScreenContentClosed += [] { ... };        // for the event's whole life
//   const auto id = item.ActionUpEvent.subscribe(...);    // to unsubscribe(id) later
template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;
  using Id = int;  // 0 is never a subscription

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() { clear(); }

  // An empty callback subscribes nothing (and gets 0).
  Id subscribe(Callback callback) {
    if (!callback) return 0;
    if (!list_) list_ = std::make_shared<List>();
    const Id id = list_->nextId++;
    list_->entries.push_back({id, std::move(callback)});
    return id;
  }
  Event& operator+=(Callback callback) {
    subscribe(std::move(callback));
    return *this;
  }
  void unsubscribe(Id id) {
    if (list_) std::erase_if(list_->entries, [id](const Entry& e) { return e.id == id; });
  }
  void clear() {
    if (list_) list_->entries.clear();
  }
  bool empty() const { return !list_ || list_->entries.empty(); }

  void raise(Args... args) const {
    if (empty()) return;
    // The list outlives this event for the raise: a callback may destroy the event.
    const std::shared_ptr<List> list = list_;
    const Id last = list->nextId - 1;  // subscribed later: not called by this raise
    // Entries stay sorted by id, so the next one to call is the first above the last called.
    for (Id called = 0;;) {
      auto next = std::upper_bound(list->entries.begin(), list->entries.end(), called,
                                   [](Id id, const Entry& e) { return id < e.id; });
      if (next == list->entries.end() || next->id > last) return;
      called = next->id;
      const Callback callback = next->callback;  // a copy: the callback may unsubscribe itself
      callback(args...);
    }
  }

 private:
  struct Entry {
    Id id;
    Callback callback;
  };
  struct List {
    std::vector<Entry> entries;
    Id nextId = 1;
  };
  std::shared_ptr<List> list_;  // made at the first subscription
};

}  // namespace fz
