/*
 * Checks which callbacks an event runs when subscriptions change, above all while a raise is under
 * way. A table gives each case a set of subscriptions and the calls expected from two raises in a
 * row, so the second raise shows what a change made during the first one left behind. A separate
 * case covers subscribing with += and passing arguments by reference.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace fz {
namespace {

// An event raised twice with the callbacks a case subscribes; each callback notes its name and
// the argument it was given.
struct Rig {
  // The event is held by pointer so that a callback can destroy it in the middle of a raise.
  std::unique_ptr<Event<int>> event = std::make_unique<Event<int>>();
  std::vector<std::string> calls;
  // Ids are stored in the order of the add() calls, so ids[0] belongs to the first callback and
  // ids[1] to the second. The cases use these positions to unsubscribe.
  std::vector<Event<int>::Id> ids;

  // Subscribes a callback that notes `name`, then does `also`.
  void add(const std::string& name, std::function<void()> also = nullptr) {
    ids.push_back(event->subscribe([this, name, also](int n) {
      calls.push_back(name + std::to_string(n));
      if (also) also();
    }));
  }
  void raise(int n) {
    // After a case has destroyed the event, the second raise does nothing and its expected calls
    // are empty.
    if (event) event->raise(n);
  }
};

struct RaiseCase {
  const char* name;
  std::function<void(Rig&)> subscribe;
  std::vector<std::string> first;   // the calls of raise(1)
  std::vector<std::string> second;  // the calls of a raise(2) after it
};

class EventRaise : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(EventRaise, CallsThoseSubscribedWhenTheRaiseBeganMinusThoseUnsubscribedSince) {
  Rig rig;
  GetParam().subscribe(rig);
  rig.raise(1);
  EXPECT_EQ(rig.calls, GetParam().first);
  rig.calls.clear();
  rig.raise(2);
  EXPECT_EQ(rig.calls, GetParam().second);
}

const RaiseCase kRaiseCases[] = {
    {"NoSubscriber", [](Rig&) {}, {}, {}},
    {"InSubscriptionOrder",
     [](Rig& r) {
       r.add("a");
       r.add("b");
       r.add("c");
     },
     {"a1", "b1", "c1"},
     {"a2", "b2", "c2"}},
    {"UnsubscribedBeforeTheRaise",
     [](Rig& r) {
       r.add("a");
       r.add("b");
       r.event->unsubscribe(r.ids[0]);
     },
     {"b1"},
     {"b2"}},
    {"ACallbackUnsubscribesItself",
     [](Rig& r) {
       r.add("a", [&r] { r.event->unsubscribe(r.ids[0]); });
       r.add("b");
     },
     {"a1", "b1"},
     {"b2"}},
    {"ACallbackUnsubscribesALaterOne",
     [](Rig& r) {
       r.add("a", [&r] { r.event->unsubscribe(r.ids[1]); });
       r.add("b");
       r.add("c");
     },
     {"a1", "c1"},
     {"a2", "c2"}},
    {"ACallbackUnsubscribesAnEarlierOne",
     [](Rig& r) {
       r.add("a");
       r.add("b", [&r] { r.event->unsubscribe(r.ids[0]); });
       r.add("c");
     },
     {"a1", "b1", "c1"},
     {"b2", "c2"}},
    {"OneSubscribedDuringARaiseRunsFromTheNext",
     [](Rig& r) {
       r.add("a", [&r] {
         // The size check lets only the first raise add "late". By the second raise there are two
         // ids, so no further callback is added.
         if (r.ids.size() == 1) r.add("late");
       });
     },
     {"a1"},
     {"a2", "late2"}},
    {"ClearStopsTheRaise",
     [](Rig& r) {
       r.add("a", [&r] { r.event->clear(); });
       r.add("b");
     },
     {"a1"},
     {}},
    {"DestroyingTheEventStopsTheRaise",
     [](Rig& r) {
       r.add("a", [&r] { r.event.reset(); });
       r.add("b");
     },
     {"a1"},
     {}},
    {"AnEmptyCallbackIsNotSubscribed",
     [](Rig& r) {
       // An empty callback gets the id 0, which belongs to no subscriber, so unsubscribing 0 below
       // must leave "a" in place.
       EXPECT_EQ(r.event->subscribe(nullptr), 0);
       r.add("a");
       r.event->unsubscribe(0);
     },
     {"a1"},
     {"a2"}},
};

INSTANTIATE_TEST_SUITE_P(Event, EventRaise, ::testing::ValuesIn(kRaiseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Event, PlusEqualsSubscribesForTheEventsLifeAndPassesArgumentsByReference) {
  Event<const std::string&> event;
  std::vector<const std::string*> seen;
  event += [&](const std::string& s) { seen.push_back(&s); };
  event += [&](const std::string& s) { seen.push_back(&s); };
  const std::string message = "no fill";
  event.raise(message);
  // Comparing addresses, not texts, proves that both callbacks were given the caller's own string
  // and not a copy.
  EXPECT_EQ(seen, (std::vector<const std::string*>{&message, &message}));
  EXPECT_FALSE(event.empty());
  event.clear();
  EXPECT_TRUE(event.empty());
}

}  // namespace
}  // namespace fz
