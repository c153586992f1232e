/*
 * Checks that callbacks posted to the queue from any thread run on the main thread, in the frame
 * after they were posted. Cases post work, run single frames and look at what ran, so timing is
 * measured in frames and not in seconds. They also cover work posted by a running callback, a
 * suspended game and a callback that throws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/MainThreadQueue.h"
#include "support/TestScene.h"

namespace fz {
namespace {

TEST(MainThreadQueue, RunsWorkPostedFromOtherThreadsOnTheMainThreadAtTheNextFrame) {
  TestEngine t;
  MainThreadQueue& queue = t.engine.service<MainThreadQueue>();
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::string> ran;  // touched by the main thread only
  bool allOnMainThread = true;

  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w)
    workers.emplace_back([&, w] {
      for (int i = 0; i < 50; ++i)
        queue.post([&, w, i] {
          allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
          ran.push_back(std::to_string(w) + ":" + std::to_string(i));
        });
    });
  // Joining before the frame makes the count exact, 4 threads times 50 posts, and means that no
  // worker is still posting when the queue is emptied.
  for (auto& worker : workers) worker.join();

  EXPECT_TRUE(ran.empty()) << "nothing runs before the frame";
  EXPECT_EQ(queue.pending(), 200u);
  t.frames(1);
  ASSERT_EQ(ran.size(), 200u);
  EXPECT_TRUE(allOnMainThread);
  EXPECT_EQ(queue.pending(), 0u);
  // Each thread's callbacks keep the order that thread posted them in.
  for (int w = 0; w < 4; ++w) {
    // Entries of different threads may be mixed, so each thread is checked by its prefix. For
    // thread 2 the entries must read "2:0", "2:1" and so on up to "2:49", which leaves the counter
    // at 50.
    int expected = 0;
    for (const auto& entry : ran) {
      if (entry.rfind(std::to_string(w) + ":", 0) == 0) {
        EXPECT_EQ(entry, std::to_string(w) + ":" + std::to_string(expected++));
      }
    }
    EXPECT_EQ(expected, 50);
  }
}

TEST(MainThreadQueue, WorkPostedWhileRunningWaitsForTheFollowingFrame) {
  TestEngine t;
  MainThreadQueue& queue = t.engine.service<MainThreadQueue>();
  std::vector<long> framesRun;
  queue.post([&] {
    framesRun.push_back(t.engine.time().frameCount);
    // If the queue ran until it was empty, this would run in the same frame, and a callback that
    // always posts itself again would never let the frame end.
    queue.post([&] { framesRun.push_back(t.engine.time().frameCount); });
  });
  t.frames(1);
  ASSERT_EQ(framesRun.size(), 1u);
  t.frames(1);
  ASSERT_EQ(framesRun.size(), 2u);
  EXPECT_EQ(framesRun[1], framesRun[0] + 1);
}

TEST(MainThreadQueue, RunsWhileTheGameIsSuspended) {
  TestEngine t;
  MainThreadQueue& queue = t.engine.service<MainThreadQueue>();
  t.engine.setSuspended(true);
  bool ran = false;
  queue.post([&] { ran = true; });
  t.frames(1);
  EXPECT_TRUE(ran);
}

TEST(MainThreadQueue, AFailingCallbackIsLoggedAndTheOthersStillRun) {
  TestEngine t;
  MainThreadQueue& queue = t.engine.service<MainThreadQueue>();
  std::vector<int> ran;
  queue.post([&] { ran.push_back(1); });
  queue.post([] { throw std::runtime_error("slot gone"); });
  queue.post([&] { ran.push_back(3); });
  t.frames(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  const auto events = t.engine.trace().events();
  EXPECT_NE(std::find(events.begin(), events.end(),
                      "log error \"A callback handed to the main thread failed: slot gone\""),
            events.end());
}

}  // namespace
}  // namespace fz
