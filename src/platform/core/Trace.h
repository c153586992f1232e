#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace fz {

// One line per game event ("sound play \"in\"", "scene load 8", ...), stamped with the seconds
// since the start on the unscaled clock. Printed to standard output with --trace; kept in memory
// (keepLines, on unless turned off) only where something reads them back, as the tests do: the
// game turns it off, as its lines would otherwise grow for the whole run.
class Trace {
 public:
  using Clock = std::function<double()>;

  void setClock(Clock clock) { clock_ = std::move(clock); }
  void setEcho(std::ostream* out) { echo_ = out; }
  void setKeepLines(bool keep) { keep_ = keep; }

  void event(const std::string& text);

  const std::vector<std::string>& lines() const { return lines_; }
  // Lines without their time stamp, for tests that compare what happened, not when.
  std::vector<std::string> events() const;
  void clear() { lines_.clear(); }

  // Quotes a text the way trace lines show it: "text" with \" and \\ escaped.
  static std::string quote(const std::string& text);

 private:
  Clock clock_;
  std::ostream* echo_ = nullptr;
  bool keep_ = true;
  std::vector<std::string> lines_;
};

}  // namespace fz
