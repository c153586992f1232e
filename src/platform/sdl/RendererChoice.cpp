#include "platform/sdl/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/core/Fnv1a.h"
#include "platform/core/Log.h"
#include "platform/sdl/render/PictureDiskCache.h"

namespace fz {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTag = "software-gl";
constexpr int kFormatVersion = 1;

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

std::int64_t secondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

RendererChoice::RendererChoice(fs::path memory, Log* log) : memory_(std::move(memory)), log_(log) {}

fs::path RendererChoice::defaultMemory() {
  const fs::path pictures = PictureDiskCache::defaultFolder();
  return pictures.empty() ? fs::path() : pictures.parent_path() / "renderer";
}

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
  for (fs::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec))
    nodes.push_back(it->path().filename().string());
  std::sort(nodes.begin(), nodes.end());
  for (const std::string& node : nodes) settings += node + "\n";
  return fnv1a(settings);
}

bool RendererChoice::remembersSoftwareGl(std::int64_t now, std::uint64_t settings) const {
  if (memory_.empty()) return false;
  std::ifstream in(memory_);
  std::string tag;
  int version = 0;
  std::int64_t when = 0;
  std::string key;
  if (!(in >> tag >> version >> when >> key) || tag != kTag || version != kFormatVersion)
    return false;
  std::ostringstream expected;
  expected << std::hex << settings;
  const std::int64_t age = now - when;
  return key == expected.str() && age >= 0 && age < kRememberedSeconds;
}

// Written whole under another name and then renamed, so that a reader never finds half of it.
void RendererChoice::rememberSoftwareGl(std::int64_t now, std::uint64_t settings,
                                        const std::string& glRenderer) {
  if (memory_.empty()) return;
  std::error_code ec;
  fs::create_directories(memory_.parent_path(), ec);
  const fs::path part = memory_.string() + ".part";
  {
    std::ofstream out(part, std::ios::trunc);
    std::string name = glRenderer;
    std::replace(name.begin(), name.end(), '\n', ' ');
    out << kTag << ' ' << kFormatVersion << ' ' << now << ' ' << std::hex << settings << std::dec
        << ' ' << name << '\n';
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

SDL_Renderer* RendererChoice::create(SDL_Window* window, bool vsync) {
  const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {  // someone asked for one by name
    SDL_Renderer* named = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync);
    return named ? named : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  const std::int64_t now = secondsNow();
  const bool asked = softwareGlAskedFor();
  if (asked || remembersSoftwareGl(now, displaySettings())) {
    if (SDL_Renderer* software = createSoftware(window)) {
      info(std::string("The window draws with SDL's software renderer: the GL here ") +
           (asked ? "is asked to draw on the processor" : "was found to draw on the processor"));
      return software;
    }
  }
  SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync);
  if (!accelerated) return createSoftware(window);
  const std::string gl = glRendererOf(accelerated);
  if (!namesSoftwareRasteriser(gl)) {
    if (!gl.empty()) forget();
    return accelerated;
  }
  SDL_DestroyRenderer(accelerated);
  SDL_Renderer* software = createSoftware(window);
  if (!software) {
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync);
  }
  info("The GL here draws on the processor (" + gl +
       "): the window draws with SDL's software renderer instead");
  rememberSoftwareGl(now, displaySettings(), gl);
  return software;
}

}  // namespace fz
