#include "platform/core/MainThreadQueue.h"

#include <exception>

#include "platform/core/Engine.h"

namespace fz {

MainThreadQueue::MainThreadQueue(Engine& engine) : engine_(engine) {
  engine_.joinFrame(FrameStage::PostedCalls, [this] { runPosted(); });
}

void MainThreadQueue::post(std::function<void()> callback) {
  if (!callback) return;
  std::lock_guard lock(mutex_);
  posted_.push_back(std::move(callback));
}

size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return posted_.size();
}

// The lock is released before any callback runs, so a callback may post again (next frame)
// and another thread is never kept waiting on game code.
void MainThreadQueue::runPosted() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(posted_);
  }
  for (auto& callback : batch) {
    try {
      callback();
    } catch (const std::exception& e) {
      engine_.log().error(std::string("A callback handed to the main thread failed: ") + e.what());
    } catch (...) {
      engine_.log().error("A callback handed to the main thread failed");
    }
  }
}

}  // namespace fz
