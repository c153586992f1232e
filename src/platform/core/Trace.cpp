/*
 * Stamps each event with the clock's seconds, or 0.000 when no clock is set, then echoes the line,
 * keeps it, does both or neither, as configured.
 */
#include "platform/core/Trace.h"

#include <cstdio>

namespace fz {

void Trace::event(const std::string& text) {
  const double seconds = clock_ ? clock_() : 0.0;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.3f ", seconds);
  std::string line = stamp + text;
  if (echo_) *echo_ << line << '\n' << std::flush;
  if (keep_) lines_.push_back(std::move(line));
}

std::vector<std::string> Trace::events() const {
  std::vector<std::string> out;
  out.reserve(lines_.size());
  for (const auto& line : lines_) {
    // The first space ends the stamp, so "1.250 scene load 8" gives "scene load 8".
    const auto space = line.find(' ');
    out.push_back(space == std::string::npos ? line : line.substr(space + 1));
  }
  return out;
}

std::string Trace::quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

}  // namespace fz
