#pragma once
#include <chrono>
#include <fstream>
#include <string>

namespace fizzy {

// The `--frame-log FILE` record: one line a frame, "START DURATION SCENE", the frame's start in
// milliseconds since the log was opened, its own cost in milliseconds (without the wait for the
// display's next refresh) and the build index of the scene it ran. A frame that builds a scene
// and draws it first shows its whole cost there, which is what a child sees as a hitch.
class FrameLog {
 public:
  using Clock = std::chrono::steady_clock;

  // Opens (and empties) the file; false with `error` set where it cannot be written.
  bool open(const std::string& file, std::string& error);
  bool isOpen() const { return out_.is_open(); }

  // A frame that started at `start` and cost `seconds`, in scene `scene`.
  void record(Clock::time_point start, double seconds, int scene);

 private:
  std::ofstream out_;
  Clock::time_point opened_{};
};

}  // namespace fizzy
