/*
 * Turns the arguments into a CommandLine in a single pass from left to right, stopping at the
 * first mistake or at a request for help. Whether a folder was given can only be judged once the
 * pass is over.
 */
#include "sfxgen/CommandLine.h"

#include <charconv>

namespace fz::sfxgen {

namespace {
std::optional<std::uint64_t> parseSeed(std::string_view text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Requiring the parse to stop at the end refuses trailing text such as "12x"; a minus sign or an
  // overflowing number already fails in from_chars.
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return value;
}
}  // namespace

std::optional<CommandLine> CommandLine::parse(std::span<const std::string_view> arguments,
                                              std::string& error) {
  CommandLine line;
  bool haveOutDir = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      // Returns before the folder check, so help works without one, though a mistake earlier on
      // the line is still reported first.
      line.helpAsked = true;
      return line;
    }
    if (argument == "--seed") {
      if (i + 1 == arguments.size()) {
        error = "--seed needs a number";
        return std::nullopt;
      }
      // Steps over the value so that the loop doesn't take it for the folder.
      const std::optional<std::uint64_t> seed = parseSeed(arguments[++i]);
      if (!seed) {
        error = "--seed takes a whole number from 0 to 18446744073709551615, not '" +
                std::string(arguments[i]) + "'";
        return std::nullopt;
      }
      line.seed = *seed;
    } else if (argument.starts_with("-") && argument.size() > 1) {
      error = "unknown option '" + std::string(argument) + "'";
      return std::nullopt;
    } else if (haveOutDir) {
      error = "only one output folder, but also got '" + std::string(argument) + "'";
      return std::nullopt;
    } else {
      line.outDir = std::filesystem::path(argument);
      haveOutDir = true;
    }
  }
  if (!haveOutDir) {
    error = "no output folder given";
    return std::nullopt;
  }
  return line;
}

}  // namespace fz::sfxgen
