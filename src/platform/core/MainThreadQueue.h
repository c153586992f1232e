#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace fz {

class Engine;

// The engine's only way across threads: any thread may post a callback, and the main thread
// runs every posted callback at the start of its next frame (the PostedCalls step), in the order
// they were posted. A callback posted while the queue is being run waits for the next frame.
// A callback that throws is logged and the others still run.
//
// An engine service: engine.service<MainThreadQueue>(). Fetch it on the main thread and hand
// the reference to other threads; the engine's service table itself is not thread-safe.
class MainThreadQueue {
 public:
  explicit MainThreadQueue(Engine& engine);
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // Safe from any thread.
  void post(std::function<void()> callback);
  size_t pending() const;

 private:
  void runPosted();

  Engine& engine_;
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> posted_;
};

}  // namespace fz
