#pragma once
#include <ostream>
#include <string>

#include "platform/core/Trace.h"

namespace fz {

// The debug log: information and error levels. Every line goes to the trace as
// `log info "..."` / `log error "..."`; errors go to the stream too (standard error, unless
// silenced, as tests do), and information lines only when they are asked for (--verbose), so
// that a player's terminal shows what went wrong and nothing else. A warning is an information
// line the player should see all the same (no sound device, say): it is always shown, and
// traced as information, the trace keeping its two levels.
class Log {
 public:
  explicit Log(Trace& trace) : trace_(trace) {}

  void info(const std::string& text);
  void warning(const std::string& text);
  void error(const std::string& text);

  void setStream(std::ostream* out) { out_ = out; }
  void setInfoShown(bool shown) { infoShown_ = shown; }

 private:
  void write(const char* level, const char* traced, const std::string& text, bool shown);

  Trace& trace_;
  std::ostream* out_ = nullptr;
  bool infoShown_ = true;
};

}  // namespace fz
