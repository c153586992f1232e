/*
 * Writes frame timings as lines of text, measured from the moment the file was opened.
 */
#include "app/FrameLog.h"

#include <cstdio>

namespace fizzy {

bool FrameLog::open(const std::string& file, std::string& error) {
  out_.open(file, std::ios::trunc);
  if (!out_) {
    error = "cannot write the frame log " + file;
    return false;
  }
  opened_ = Clock::now();
  return true;
}

void FrameLog::record(Clock::time_point start, double seconds, int scene) {
  // A failed open or write leaves the stream failed, and later frames are then dropped silently.
  if (!out_) return;
  const double startMs = std::chrono::duration<double, std::milli>(start - opened_).count();
  char line[64];
  std::snprintf(line, sizeof line, "%.3f %.3f %d\n", startMs, seconds * 1000.0, scene);
  out_ << line;
}

}  // namespace fizzy
