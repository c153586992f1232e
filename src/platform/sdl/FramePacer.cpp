#include "platform/sdl/FramePacer.h"

#include <thread>

namespace fz {

void FramePacer::setRefreshRate(double hz) {
  if (!(hz > 0)) hz = kUnknownRefresh;  // also NaN
  period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
}

FramePacer::Clock::time_point FramePacer::nextFrameAt(Clock::time_point now) {
  next_ += spacing();
  // The first frame, or a late one: start at once. A schedule more than a refresh ahead can only
  // come from a clock that went back: start over from now.
  if (!started_ || next_ < now || next_ > now + period_) next_ = now;
  started_ = true;
  return next_;
}

FramePacer::Clock::duration FramePacer::waitForNextFrame() {
  const Clock::time_point before = Clock::now();
  const Clock::time_point start = nextFrameAt(before);
  if (start <= before) return Clock::duration::zero();
  std::this_thread::sleep_until(start);
  return Clock::now() - before;
}

}  // namespace fz
