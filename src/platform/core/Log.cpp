#include "platform/core/Log.h"

namespace fz {

void Log::info(const std::string& text) {
  write("info", text);
}
void Log::error(const std::string& text) {
  write("error", text);
}

void Log::write(const char* level, const std::string& text) {
  if (out_) *out_ << level << ": " << text << '\n' << std::flush;
  trace_.event(std::string("log ") + level + " " + Trace::quote(text));
}

}  // namespace fz
