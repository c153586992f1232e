/*
 * Reads the command line in one pass, driven by two tables that tie an option's spelling to the
 * field it sets: flags stand alone, texts take the next word as it is. The two numeric options are
 * handled after them. Mistakes do not stop the pass; they are gathered, so one run can report
 * several, and the options come back filled in as far as they were understood. The caller has to
 * look at the errors before using them.
 */
#include "app/Options.h"

#include <charconv>
#include <functional>
#include <map>

namespace fizzy {

namespace {

// The whole text must be the number: "12x", " 12", "+12" and an empty text fail, as does a value
// too large for long long. "-5" parses, and the caller's range test turns it down.
bool parseInt(const std::string& text, long long& out) {
  const auto* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

// The text is printed exactly as it stands, spaces and line ends included. It is kept by hand
// apart from the tables in parseOptions, so a new option has to be added in both places.
std::string usageText() {
  return R"(Usage: fizzylab [options]
  --scene N            start at build index N (default 0, the main menu)
  --data-dir DIR       folder of the save store (default: the per-user data folder)
  --content-dir DIR    folder of scenes, prefabs, art and sounds (default: the installed content)
  --headless           no window and no sound device; fixed 1/60 s frames as fast as the CPU
                       allows, drawn (in software) only when a picture is asked for
  --script FILE        drive the game from a script file ('-' reads standard input)
  --autoplay           play on from the start scene by the built-in scripts in content/autoplay/:
                       from an experiment, that experiment to Next() and the carousel; from the
                       menu, every experiment of content/experiments.json in unlock order, the
                       matching game of scene 9 and back to the carousel; then exit 0
  --trace              print one line per game event to standard output
  --verbose            print the log's information lines to standard error as well as its
                       errors (the trace has them either way)
  --screenshot-dir DIR write PNG frames there at 'screenshot' script lines and autoplay milestones
  --frame-log FILE     write one line a frame to FILE: its start and its own cost in
                       milliseconds (without the wait for the display) and the scene's index
  --offline            report no network connection
  --ads MODE           test ad network: fill (default), nofill, slow, flaky
  --language CODE      speak this language for the run (a code of the game's languages;
                       an unknown one lists them); by default the one chosen in the
                       grown-ups' corner, else the system's (LANGUAGE, LC_ALL, LANG), else
                       English
  --seed N             seed for every random choice (particles, clip picks, test ads, and
                       the grown-up gate's sums, which otherwise come new from the system)
  --check-content      validate every scene, prefab, particle preset, picture and clip, and the
                       experiment catalogue against them; exit 1 listing each problem
  --scene-schema       print the JSON Schema of scene and prefab files (content/scene.schema.json)
  --reset-progress     forget everything the game keeps on this device before starting: the
                       experiments opened, that the privacy notice was seen, the rating
                       prompt's history, the music and sound switches and the language chosen
                       (as "Forget all" in the grown-ups' corner does); the picture cache
                       stays
  --fullscreen         start in full screen (F11 toggles it)
  --help, --version
)";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  auto& errors = parsed.errors;
  // The pointers lead into `parsed`, which must stay where it is while the tables are in use. Two
  // spellings may share one field, as --help and -h do.
  const std::map<std::string, bool*> flags = {{"--headless", &o.headless},
                                              {"--autoplay", &o.autoplay},
                                              {"--trace", &o.trace},
                                              {"--verbose", &o.verbose},
                                              {"--offline", &o.offline},
                                              {"--check-content", &o.checkContent},
                                              {"--scene-schema", &o.sceneSchema},
                                              {"--reset-progress", &o.resetProgress},
                                              {"--fullscreen", &o.fullscreen},
                                              {"--help", &o.help},
                                              {"-h", &o.help},
                                              {"--version", &o.version}};
  // An option given twice keeps its last value. An empty value looks the same as an option left
  // out, wherever empty is the field's default.
  const std::map<std::string, std::string*> texts = {
      {"--data-dir", &o.dataDir},   {"--content-dir", &o.contentDir},
      {"--script", &o.script},      {"--screenshot-dir", &o.screenshotDir},
      {"--frame-log", &o.frameLog}, {"--ads", &o.ads},
      {"--language", &o.language}};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (auto f = flags.find(arg); f != flags.end()) {
      *f->second = true;
      continue;
    }
    // Words are matched whole, so "--scene=3" is unknown; the value has to be a word of its own.
    const bool takesValue = texts.count(arg) || arg == "--scene" || arg == "--seed";
    if (!takesValue) {
      // Only this word is skipped. A value after a misspelt option is read as an option next, so
      // "--sceen 3" gives two errors.
      errors.push_back("unknown option \"" + arg + "\" (see --help)");
      continue;
    }
    if (i + 1 >= args.size()) {
      errors.push_back(arg + " needs a value");
      continue;
    }
    // Moves past the value, so it is not read as an option itself. Its look is not considered:
    // "--script --headless" names a script file "--headless" and does not set the flag.
    const std::string& value = args[++i];
    if (auto t = texts.find(arg); t != texts.end()) {
      *t->second = value;
      continue;
    }
    long long number = 0;
    if (!parseInt(value, number) || number < 0 || number > 0xFFFFFFFFLL) {
      errors.push_back(arg + " needs a whole number 0 or more, not \"" + value + "\"");
      continue;
    }
    if (arg == "--scene")
      o.scene = static_cast<int>(number);
    else {
      // The range test above makes this cast exact where unsigned has 32 bits: 4294967295 is kept
      // and 4294967296 is refused.
      o.seed = static_cast<unsigned>(number);
      // Tells "--seed 1" from no --seed at all, which leaves the same number in `seed`.
      o.seedGiven = true;
    }
  }
  // Tested after the pass, so only the last --ads counts: "--ads x --ads slow" is accepted.
  // Without the option the default "fill" passes.
  if (o.ads != "fill" && o.ads != "nofill" && o.ads != "slow" && o.ads != "flaky")
    errors.push_back("--ads takes fill, nofill, slow or flaky, not \"" + o.ads + "\"");
  return parsed;
}

}  // namespace fizzy
