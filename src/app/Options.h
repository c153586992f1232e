#pragma once
#include <optional>
#include <string>
#include <vector>

namespace fizzy {

// The command line, as the README documents it.
struct Options {
  int scene = 0;
  std::string dataDir;     // empty: the per-user data folder
  std::string contentDir;  // empty: the content installed next to the program
  bool headless = false;
  std::string script;  // "-" reads standard input
  bool autoplay = false;
  bool trace = false;
  bool verbose = false;  // information lines on standard error too, not only errors
  std::string screenshotDir;
  std::string frameLog;  // empty: no frame-time log
  bool offline = false;
  std::string ads = "fill";
  std::string language;  // empty: the parent's choice, else the system's
  unsigned seed = 1;
  bool seedGiven = false;  // --seed was on the command line: the grown-up gate repeats too
  bool checkContent = false;
  bool sceneSchema = false;
  bool resetProgress = false;
  bool fullscreen = false;
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  Options options;
  std::vector<std::string> errors;
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usageText();

}  // namespace fizzy
