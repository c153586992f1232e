#pragma once
#include <ostream>
#include <string>

#include "platform/core/Trace.h"

namespace fz {

// The debug log: information and error levels. Every line goes to standard error (unless
// silenced, as tests do) and to the trace as `log info "..."` / `log error "..."`.
class Log {
 public:
  explicit Log(Trace& trace) : trace_(trace) {}

  void info(const std::string& text);
  void error(const std::string& text);

  void setStream(std::ostream* out) { out_ = out; }

 private:
  void write(const char* level, const std::string& text);

  Trace& trace_;
  std::ostream* out_ = nullptr;
};

}  // namespace fz
