/*
 * Picks the SDL renderer for a window, avoiding a GL that itself draws on the processor. create()
 * first obeys a renderer asked for by name, then a request for software GL; otherwise it uses the
 * finding kept on disk, or runs a probe in a child process and keeps its answer. Without either,
 * createByTrying() makes an accelerated renderer and looks at its GL name. A finding is tied to a
 * hash of the display settings and to the size and time of the driver files it lists, so a change
 * in them leads to a new search.
 */
#include "platform/sdl/RendererChoice.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/core/Fnv1a.h"
#include "platform/core/Log.h"
#include "platform/sdl/render/PictureDiskCache.h"

namespace fz {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTag = "renderer-finding";
// Part of the header line: a file with another number is ignored and the GL is looked at again, so
// raise it when the layout changes.
constexpr int kFormatVersion = 2;
constexpr int kProbeTimeoutMs = 5000;

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Mesa's LIBGL_ALWAYS_SOFTWARE asks for its processor rasteriser outright.
bool softwareGlAskedFor() {
  const char* value = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  if (!value || !*value) return false;
  const std::string v = lowered(value);
  return v != "0" && v != "false" && v != "no" && v != "off";
}

// The finding and the probe's output are read line by line, so a line break inside a name would
// split one record in two.
std::string oneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text;
}

std::string hex(std::uint64_t value) {
  std::ostringstream out;
  out << std::hex << value;
  return out.str();
}

// The shared libraries mapped into this process now (not its other mapped files: a shader
// cache's index changes as it is used).
std::set<std::string> mappedLibraries() {
  std::set<std::string> files;
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    // The path is the last field of a maps line and starts at the first " /"; anonymous mappings
    // have none and are skipped.
    const auto slash = line.find(" /");
    if (slash == std::string::npos) continue;
    const std::string path = line.substr(slash + 1);
    const std::string name = fs::path(path).filename().string();
    const auto so = name.find(".so");
    // Takes "libGL.so" and "libGL.so.1" but not "app.sock", where a "c" follows ".so".
    if (so != std::string::npos && (so + 3 == name.size() || name[so + 3] == '.'))
      files.insert(path);
  }
  return files;
}

}  // namespace

RendererChoice::RendererChoice(fs::path memory, Log* log, std::vector<std::string> probeCommand)
    : memory_(std::move(memory)), log_(log), probeCommand_(std::move(probeCommand)) {}

fs::path RendererChoice::defaultMemory() {
  const fs::path pictures = PictureDiskCache::defaultFolder();
  // An empty path turns the memory off: remembered() finds nothing and remember() writes nothing.
  return pictures.empty() ? fs::path() : pictures.parent_path() / "renderer";
}

std::vector<std::string> RendererChoice::thisProgramsProbe() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // Where /proc gives no link to the program, the empty command makes runProbe() give up, and
  // create() tries the renderer itself.
  if (ec || self.empty()) return {};
  return {self.string(), kProbeArgument};
}

// Looks for each entry inside the lowered name, so the entries must be lower case: "LLVMpipe (256
// bits)" is found by "llvmpipe". An empty name matches none and counts as not software.
bool RendererChoice::namesSoftwareRasteriser(std::string_view glRenderer) {
  const std::string name = lowered(glRenderer);
  static constexpr std::array<const char*, 6> kRasterisers = {
      "llvmpipe", "softpipe", "software rasterizer", "swrast", "gdi generic", "swiftshader"};
  return std::any_of(kRasterisers.begin(), kRasterisers.end(),
                     [&](const char* r) { return name.find(r) != std::string::npos; });
}

std::uint64_t RendererChoice::displaySettings() {
  std::string settings;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "LIBGL_ALWAYS_SOFTWARE",
                           "GALLIUM_DRIVER", "MESA_LOADER_DRIVER_OVERRIDE",
                           "__GLX_VENDOR_LIBRARY_NAME", "__EGL_VENDOR_LIBRARY_FILENAMES"}) {
    const char* value = std::getenv(name);
    settings += std::string(name) + "=" + (value ? value : "") + "\n";
  }
  std::vector<std::string> nodes;
  std::error_code ec;
  // A missing folder only sets ec, which ends the loop with no nodes.
  for (fs::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec))
    nodes.push_back(it->path().filename().string());
  // Directory order is unspecified; unsorted, the same devices could give another hash and a
  // needless probe.
  std::sort(nodes.begin(), nodes.end());
  for (const std::string& node : nodes) settings += node + "\n";
  return fnv1a(settings);
}

std::optional<RendererChoice::DriverFile> RendererChoice::driverFile(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  const auto modified = fs::last_write_time(path, ec);
  if (ec) return std::nullopt;
  const auto ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count();
  return DriverFile{path, size, static_cast<std::int64_t>(ns)};
}

// "renderer-finding 2", "settings HEX", "gl NAME", then "file SIZE MODIFIED PATH" lines.
std::optional<RendererChoice::Finding> RendererChoice::remembered(std::uint64_t settings) const {
  if (memory_.empty()) return std::nullopt;
  std::ifstream in(memory_);
  std::string tag, settingsWord, key, line;
  int version = 0;
  if (!(in >> tag >> version) || tag != kTag || version != kFormatVersion) return std::nullopt;
  if (!(in >> settingsWord >> key) || settingsWord != "settings" || key != hex(settings))
    return std::nullopt;
  // The >> reads stop before the line break; this takes the rest of the settings line so that the
  // next getline gets the "gl" line.
  std::getline(in, line);
  if (!std::getline(in, line) || line.rfind("gl", 0) != 0) return std::nullopt;
  Finding finding;
  finding.glRenderer = line.size() > 3 ? line.substr(3) : "";
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string word, path;
    DriverFile file;
    if (!(fields >> word >> file.size >> file.modified) || word != "file") return std::nullopt;
    std::getline(fields >> std::ws, file.path);
    // A driver updated or taken away since: the finding no longer holds.
    if (driverFile(file.path) != file) return std::nullopt;
    finding.driverFiles.push_back(file);
  }
  return finding;
}

// Written whole under another name and then renamed, so that a reader never finds half of it.
void RendererChoice::remember(std::uint64_t settings, const Finding& finding) {
  if (memory_.empty()) return;
  std::error_code ec;
  fs::create_directories(memory_.parent_path(), ec);
  const fs::path part = memory_.string() + ".part";
  {
    std::ofstream out(part, std::ios::trunc);
    out << kTag << ' ' << kFormatVersion << "\nsettings " << hex(settings) << "\ngl";
    if (!finding.glRenderer.empty()) out << ' ' << oneLine(finding.glRenderer);
    out << '\n';
    for (const DriverFile& file : finding.driverFiles)
      out << "file " << file.size << ' ' << file.modified << ' ' << oneLine(file.path) << '\n';
    // A failed write, as on a full disk, is noticed here, before the rename, so an earlier finding
    // stays as it was.
    if (!out.flush()) {
      fs::remove(part, ec);
      return;
    }
  }
  fs::rename(part, memory_, ec);
  if (ec) fs::remove(part, ec);
}

void RendererChoice::forget() {
  std::error_code ec;
  if (!memory_.empty()) fs::remove(memory_, ec);
}

std::optional<RendererChoice::Finding> RendererChoice::parseProbeOutput(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  std::optional<Finding> finding;
  while (std::getline(in, line)) {
    // Other output before the "gl" line is skipped, and a later "gl" line starts the finding
    // afresh, without the files listed so far.
    if (line == "gl" || line.rfind("gl ", 0) == 0) {
      finding = Finding{line.size() > 3 ? line.substr(3) : "", {}};
    } else if (finding && line.rfind("file ", 0) == 0) {
      if (auto file = driverFile(line.substr(5))) finding->driverFiles.push_back(*file);
    }
  }
  return finding;
}

std::optional<RendererChoice::Finding> RendererChoice::runProbe(
    const std::vector<std::string>& command, int timeoutMs) {
#ifdef __EMSCRIPTEN__
  (void)command;
  (void)timeoutMs;
  return std::nullopt;
#else
  if (command.empty()) return std::nullopt;
  int pipeFds[2];
  // Close-on-exec keeps the pipe's own descriptors out of the child; the copy that dup2 makes as
  // its stdout stays open there.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t child = -1;
  // posix_spawn does not search PATH, so argv[0] must be a path to the program itself.
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  // The parent's write end is closed by now: kept open, it would stop the read below from ever
  // reporting the end of the output.
  if (spawned != 0) {
    ::close(pipeFds[0]);
    return std::nullopt;
  }
  std::string output;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  bool timedOut = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) {
      timedOut = true;
      break;
    }
    pollfd readable{pipeFds[0], POLLIN, 0};
    const int ready = ::poll(&readable, 1, static_cast<int>(left));
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;  // the time is checked again
    char buffer[4096];
    const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
    // Zero bytes mean that no write end is open any more, normally because the child has ended.
    if (got == 0) break;
    if (got < 0 && errno != EINTR && errno != EAGAIN) break;
    if (got > 0) output.append(buffer, static_cast<size_t>(got));
  }
  ::close(pipeFds[0]);
  // Killing comes before waiting, or a hanging probe would hold the program up in waitpid; the
  // wait is still needed to reap the child.
  if (timedOut) ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return parseProbeOutput(output);
#endif
}

// Only what the GL brings in counts as its driver: the files mapped once the video system is
// up, before the GL is loaded, are left out.
int RendererChoice::probe() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  const std::set<std::string> before = mappedLibraries();
  std::string name;
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (context) {
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    if (text) name = reinterpret_cast<const char*>(text);
  }
  // A bare "gl" is an answer too: it says that no GL gave a name, while output without a "gl" line
  // counts as a failed probe.
  std::printf("gl%s%s\n", name.empty() ? "" : " ", oneLine(name).c_str());
  // Listed while the context still exists, as destroying it and the window can unload the driver.
  if (!name.empty())
    for (const std::string& file : mappedLibraries())
      if (!before.count(file)) std::printf("file %s\n", file.c_str());
  std::fflush(stdout);
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  // Zero even without a GL, since runProbe() takes output only from a probe that exits with 0.
  return 0;
}

void RendererChoice::info(const std::string& line) const {
  if (log_) log_->info(line);
}

// SDL would otherwise put the software renderer's frame through a GL texture of its own (it
// prefers any GL it calls accelerated), which is the very cost being avoided.
SDL_Renderer* RendererChoice::createSoftware(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

std::string RendererChoice::glRendererOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // SDL's GL renderers have names such as "opengl" and "opengles2". Another backend has no GL to
  // ask, and the empty name returned for it passes as not software.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
      std::string_view(info.name).rfind("opengl", 0) != 0)
    return "";
  // The renderer's context is current on this thread once it is made.
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

SDL_Renderer* RendererChoice::createByTrying(SDL_Window* window, Uint32 sync,
                                             std::uint64_t settings) {
  SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync);
  if (!accelerated) return createSoftware(window);
  const std::string gl = glRendererOf(accelerated);
  if (!namesSoftwareRasteriser(gl)) return accelerated;
  // SDL allows one renderer per window, so this one must go before the next is made.
  SDL_DestroyRenderer(accelerated);
  SDL_Renderer* software = createSoftware(window);
  if (!software) {
    // With no software renderer to be had, the hint set by createSoftware() is taken back and the
    // slow GL is used after all.
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync);
  }
  info("The GL here draws on the processor (" + gl +
       "): the window draws with SDL's software renderer instead");
  // With no driver files listed, this finding is matched by the display settings alone.
  remember(settings, Finding{gl, {}});
  return software;
}

SDL_Renderer* RendererChoice::create(SDL_Window* window, bool vsync) {
  const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {  // someone asked for one by name
    SDL_Renderer* named = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync);
    return named ? named : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (softwareGlAskedFor()) {
    if (SDL_Renderer* software = createSoftware(window)) {
      info(
          "The window draws with SDL's software renderer: the GL here is asked to draw on the "
          "processor");
      return software;
    }
  }
  const std::uint64_t settings = displaySettings();
  std::optional<Finding> finding = remembered(settings);
  // Kept before the probe fills `finding`, to tell whether to write it down and how to word the
  // log line.
  const bool known = finding.has_value();
  if (!known) finding = runProbe(probeCommand_, kProbeTimeoutMs);
  if (!finding) return createByTrying(window, sync, settings);
  if (!known) remember(settings, *finding);
  // A GL found to be good is still checked by name once its renderer is made; a software finding
  // is acted on without making one.
  if (!finding->software()) {
    SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync);
    if (!accelerated) return createSoftware(window);
    if (!namesSoftwareRasteriser(glRendererOf(accelerated))) return accelerated;
    SDL_DestroyRenderer(accelerated);  // the GL changed under the same files: found out anew
    forget();
    // forget() has run first, so the stale finding is gone even if createByTrying() writes no new
    // one.
    return createByTrying(window, sync, settings);
  }
  SDL_Renderer* software = createSoftware(window);
  if (!software) {
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync);
  }
  info("The window draws with SDL's software renderer: the GL here " +
       std::string(known ? "was found" : "is found") + " to draw on the processor (" +
       (finding->glRenderer.empty() ? std::string("none starts") : finding->glRenderer) + ")");
  return software;
}

}  // namespace fz
