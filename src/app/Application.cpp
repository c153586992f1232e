/*
 * Turns the command line into an exit status. Options that need no running game are answered
 * first; then the content is found, the store, window and sound are opened, the start scene is
 * loaded and a Session takes over. The Session advances the game frame by frame, and the script
 * runner and autoplay drive that same frame through its hooks, so input, pacing and the frame log
 * work alike in each way of running. Status 2 marks an option that cannot be obeyed, 1 a failure
 * while starting, checking or running.
 */
#include "app/Application.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "app/Autoplay.h"
#include "app/ContentCheck.h"
#include "app/ContentLocation.h"
#include "app/EngineSetup.h"
#include "app/FrameLog.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "flow/LanguageChoice.h"
#include "platform/core/Backend.h"
#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneSchema.h"
#include "platform/sdl/DataDir.h"
#include "platform/sdl/PreferredLocales.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/store/KeyValueStore.h"
#include "platform/systems/Camera.h"

namespace fizzy {

namespace {

namespace fs = std::filesystem;

// A variable that is set but empty counts as no display.
bool displayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

// On false only `error` is set and `text` keeps its old value. For `-` the input is read to its
// end, so no line is played before the input is closed.
bool readScript(const std::string& name, std::string& text, std::string& error) {
  std::stringstream buffer;
  if (name == "-") {
    buffer << std::cin.rdbuf();
  } else {
    std::error_code ec;
    // On Linux a folder can be opened as a stream and only reading it fails, which would pass for
    // an empty script. The error_code form does not throw, so a missing file goes on to the open
    // below and gets its message there.
    if (fs::is_directory(name, ec)) {
      error = "the script " + name + " is a folder, not a file";
      return false;
    }
    std::ifstream in(name);
    if (!in) {
      error = "cannot read the script " + name;
      return false;
    }
    buffer << in.rdbuf();
  }
  text = buffer.str();
  return true;
}

// How long a headless run with neither a script nor autoplay lets the game run.
constexpr double kHeadlessIdleSeconds = 10.0;

// Keeps references only: the options, engine and backend must outlive it.
class Session {
 public:
  Session(const Options& options, fz::Engine& engine, fz::Backend& backend)
      : options_(options), engine_(engine), backend_(backend) {}

  // No log asked for counts as success; false means one was asked for and could not be opened.
  bool openFrameLog(std::string& error) {
    return options_.frameLog.empty() || frameLog_.open(options_.frameLog, error);
  }

  // Input is polled before the engine runs, so a press acts in the same frame, and the picture is
  // presented after it. A quit request does not cut the frame short: run() looks at stopped() only
  // between frames.
  void frame() {
    const FrameLog::Clock::time_point start = FrameLog::Clock::now();
    backend_.pollInput(engine_.input());
    if (engine_.input().quitRequested) engine_.device().quit();
    engine_.runFrame(backend_.nextFrameSeconds());
    backend_.present(engine_);
    if (frameLog_.isOpen()) {
      const double seconds = std::chrono::duration<double>(FrameLog::Clock::now() - start).count();
      // The time the backend spent pacing is taken off, leaving the work: a frame of 16 ms with 10
      // ms of pacing is logged as 6 ms.
      frameLog_.record(start, seconds - backend_.pacedSeconds(), engine_.currentSceneIndex());
    }
  }

  bool picture(const std::string& name, std::string& error) {
    if (options_.screenshotDir.empty()) {
      error = "no --screenshot-dir was given";
      return false;
    }
    // A name that could climb out of the folder (`..`, `/`) writes nothing.
    if (std::string bad = ScriptRunner::pictureNameProblem(name); !bad.empty()) {
      error = bad;
      return false;
    }
    std::error_code ec;
    fs::create_directories(options_.screenshotDir, ec);
    return backend_.savePicture(engine_, fs::path(options_.screenshotDir) / (name + ".png"), error);
  }

  // The hooks capture this Session, so whatever keeps them must not call them after it is gone.
  ScriptRunner::Hooks hooks() {
    ScriptRunner::Hooks h;
    h.frame = [this] { frame(); };
    h.screenshot = [this](const std::string& name, std::string& error) {
      return picture(name, error);
    };
    h.worldToScreen = [this](fz::Vec2 world) {
      return engine_.service<fz::Camera>().worldToScreen(world);
    };
    return h;
  }

  // A script wins over autoplay when both are given.
  int run() {
    if (!options_.script.empty()) return runScript();
    if (options_.autoplay) return runAutoplay();
    double ran = 0;
    while (!engine_.stopped()) {
      // Counts the engine's unscaled time, not the wall clock. With frames of 0.25 s, 40 of them
      // reach 10 s and the 41st is not run.
      if (options_.headless && ran >= kHeadlessIdleSeconds) break;
      frame();
      ran += engine_.time().unscaledDeltaTime;
    }
    return exitStatus();
  }

 private:
  int runScript() {
    std::string text, error;
    if (!readScript(options_.script, text, error)) {
      std::cerr << "fizzylab: " << error << '\n';
      return 1;
    }
    ScriptRunner runner(engine_, hooks());
    if (!runner.run(text, options_.script == "-" ? "stdin" : options_.script)) {
      std::cerr << "fizzylab: script failed: " << runner.error() << '\n';
      return 1;
    }
    return exitStatus();
  }

  // Autoplay takes pictures of its own accord, so without a picture folder they are skipped and
  // count as taken. A picture asked for through the hooks still fails without one.
  int runAutoplay() {
    Autoplay autoplay(engine_, hooks(), [this](const std::string& name, std::string& error) {
      return options_.screenshotDir.empty() || picture(name, error);
    });
    if (!autoplay.run()) {
      std::cerr << "fizzylab: " << autoplay.error() << '\n';
      return 1;
    }
    return exitStatus();
  }

 public:
  // Fatal errors decide even after a script or autoplay came to its end: the run then still gives
  // 1.
  int exitStatus() const {
    if (engine_.fatalErrors().empty()) return 0;
    std::cerr << "fizzylab: a scene could not start:\n";
    for (const auto& e : engine_.fatalErrors()) std::cerr << "  " << e << '\n';
    return 1;
  }

 private:
  const Options& options_;
  fz::Engine& engine_;
  fz::Backend& backend_;
  FrameLog frameLog_;
};

void openStore(fz::Engine& engine, const Options& options) {
  auto store = std::make_unique<fz::KeyValueStore>(engine.log(), engine.trace());
  const fs::path dir = options.dataDir.empty() ? fz::defaultDataDir() : fs::path(options.dataDir);
  // Opened before the reset, so that deleteAll meets what this folder holds; the engine takes
  // ownership only once both are done.
  store->open(dir);
  if (options.resetProgress) {
    store->deleteAll();
    engine.log().info("Everything the game kept on this device was forgotten (--reset-progress)");
  }
  engine.setPrefs(std::move(store));
}

}  // namespace

int runApplication(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The window's short-lived helper that finds out what the GL here is (see RendererChoice).
  if (args.size() == 1 && args[0] == fz::RendererChoice::kProbeArgument)
    return fz::RendererChoice::probe();
  const auto parsed = parseOptions(args);
  if (!parsed.errors.empty()) {
    for (const auto& e : parsed.errors) std::cerr << "fizzylab: " << e << '\n';
    std::cerr << "Try fizzylab --help\n";
    return 2;
  }
  // Refers into `parsed`, which lives to the end of this function; the Session keeps this
  // reference too.
  const Options& options = parsed.options;
  if (options.help) {
    std::cout << usageText();
    return 0;
  }
  if (options.version) {
    std::cout << "Fizzy Lab " << FIZZY_VERSION << '\n';
    return 0;
  }
  if (options.sceneSchema) {
    std::cout << fz::sceneSchemaText(fz::ComponentRegistry::instance());
    return 0;
  }

  // The content installed with the program, unless one is named (see ContentLocation).
  fs::path contentDir = options.contentDir;
  if (contentDir.empty()) {
    const ContentLocation installed = ContentLocation::ofThisProgram();
    if (!installed.found()) {
      std::cerr << "fizzylab: " << installed.notFoundMessage() << '\n';
      return 1;
    }
    contentDir = installed.folder();
  }
  // Declared before the loader, the backend and the session: locals are destroyed in reverse
  // order, so the engine goes after them.
  fz::Engine engine;
  configureEngine(engine, options);
  engine.setContentDir(contentDir);
  fz::SceneLoader loader(engine.contentDir());
  installContentChecks(loader);
  // The languages come from the engine's strings, so this option can be judged only here and not
  // while parsing.
  if (!options.language.empty() && !engine.strings().languages().find(options.language)) {
    std::cerr << "fizzylab: --language " << options.language << ": the game speaks "
              << engine.strings().languages().codes() << "\nTry fizzylab --help\n";
    return 2;
  }

  // Comes before openStore and makeBackend, so a check needs no window and leaves the player's
  // store unopened by this function. The log loses its stream, and the findings go to standard
  // output, one a line.
  if (options.checkContent) {
    engine.log().setStream(nullptr);
    const auto problems = checkContent(engine, loader);
    for (const auto& p : problems) std::cout << p << '\n';
    if (problems.empty()) std::cout << "content is fine: " << engine.contentDir().string() << '\n';
    return problems.empty() ? 0 : 1;
  }

  // A game's content always has the menu: a folder without it is no content (said below), and
  // a missing start scene in real content is a bad --scene.
  if (options.scene != 0 && loader.sceneFile(0) && !loader.sceneFile(options.scene)) {
    std::cerr << "fizzylab: --scene " << options.scene << ": there is no scene " << options.scene
              << " in " << (engine.contentDir() / "scenes").string() << "\nTry fizzylab --help\n";
    return 2;
  }
  openStore(engine, options);
  LanguageChoice::atStart(engine, options.language, fz::preferredLocales());
  // Where a display is named the sound opens first, so that its clips are decoded on a worker
  // while the window and GL start; without one, the window's own message comes alone, and the
  // sound opens once the window is there. Once either way: a device that is not there would
  // be tried, and reported, again.
  const bool soundFirst = displayNamed();
  if (soundFirst) openSound(engine, options);
  std::string error;
  auto backend = makeBackend(engine, options, error);
  if (!backend) {
    std::cerr << "fizzylab: cannot open the window: " << error
              << "\n(without a display, run with --headless)\n";
    return 1;
  }
  installSystems(engine, options);
  if (!soundFirst) openSound(engine, options);
  // The source must be set before loadScene, which has nowhere else here to get a scene from.
  engine.setSceneSource(loader.source());
  engine.loadScene(options.scene);
  // No current scene and no fatal error means there was no such scene to load. A scene that was
  // found but could not start has left fatal errors, which exitStatus prints below.
  if (engine.currentSceneIndex() < 0 && engine.fatalErrors().empty()) {
    std::cerr << "fizzylab: cannot start: there is no scene " << options.scene << " in "
              << (engine.contentDir() / "scenes").string()
              << " (is --content-dir a folder of the game's content?)\n";
    return 1;
  }
  Session session(options, engine, *backend);
  if (!engine.fatalErrors().empty()) return session.exitStatus();
  if (!session.openFrameLog(error)) {
    std::cerr << "fizzylab: " << error << '\n';
    return 1;
  }
  return session.run();
}

}  // namespace fizzy
