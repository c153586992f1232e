/*
 * Sends the three levels through write, which prints only when a stream is set but traces the line
 * either way.
 */
#include "platform/core/Log.h"

namespace fz {

void Log::info(const std::string& text) {
  write("info", "info", text, infoShown_);
}
void Log::warning(const std::string& text) {
  write("warning", "info", text, true);
}
void Log::error(const std::string& text) {
  write("error", "error", text, true);
}

void Log::write(const char* level, const char* traced, const std::string& text, bool shown) {
  // Flushed at once, so the line is not left in a buffer.
  if (out_ && shown) *out_ << level << ": " << text << '\n' << std::flush;
  trace_.event(std::string("log ") + traced + " " + Trace::quote(text));
}

}  // namespace fz
