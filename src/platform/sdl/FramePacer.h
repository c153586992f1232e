#pragma once
#include <chrono>

namespace fz {

// Spaces a window's frames one refresh of its display apart, so that the game draws no more
// pictures than the screen can show, even where the renderer's vsync is not honoured (software
// drawing, virtual machines, remote desktops). A frame that ran late starts the next at once and
// the schedule goes on from there: no burst of frames to catch up.
//
// Frames are due a little less than a refresh apart (spacing()): where vsync is honoured, the
// present has already waited for the display and the schedule is always behind it, so this wait
// never adds to that one, even on a display whose rate is rounded up or down by a little.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr double kUnknownRefresh = 60.0;  // Hz, when the display does not say

  explicit FramePacer(double refreshHz = kUnknownRefresh) { setRefreshRate(refreshHz); }

  // The display's refresh rate in Hz; 0 or less (unknown) counts as 60.
  void setRefreshRate(double hz);
  Clock::duration period() const { return period_; }
  // How far apart frames are due: a thirty-second of a refresh less than one.
  Clock::duration spacing() const { return period_ - period_ / 32; }

  // When the next frame should start, for a frame that has just ended at `now`.
  Clock::time_point nextFrameAt(Clock::time_point now);
  // Sleeps until the next frame's start; the time slept.
  Clock::duration waitForNextFrame();
  // The next frame starts at once, and the schedule from there (after the game was held).
  void restart() { started_ = false; }

 private:
  Clock::duration period_{};
  Clock::time_point next_{};
  bool started_ = false;
};

}  // namespace fz
