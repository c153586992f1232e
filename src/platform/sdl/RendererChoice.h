#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fz {

class Log;

// Which of SDL's renderers a window draws with. Where the GL rasterises on the processor
// (Mesa's llvmpipe: virtual machines, remote desktops, Xvfb, machines without a GPU driver),
// drawing through it costs several times the processor time of SDL's own software renderer
// writing straight into the window's X image, and its start-up delays the first picture by a
// tenth of a second. There the software renderer serves; everywhere else the GPU does.
//
// Finding out means starting the GL, so the finding is remembered in a small file (in the
// user's cache folder) for a day and for the same display settings; the next starts go
// straight to the software renderer. A GL that turns out to be a GPU's forgets it.
class RendererChoice {
 public:
  // `memory` is the file the finding is kept in; empty: nothing is remembered.
  explicit RendererChoice(std::filesystem::path memory, Log* log = nullptr);

  // The window's renderer, or nullptr with SDL's error when none can be made. SDL_RENDER_DRIVER
  // (the variable or the hint) still picks one by name.
  SDL_Renderer* create(SDL_Window* window, bool vsync);

  // Whether a GL renderer string names a rasteriser that runs on the processor.
  static bool namesSoftwareRasteriser(std::string_view glRenderer);

  // What is kept: "software-gl 1 <seconds since 1970> <settings> <GL renderer>".
  bool remembersSoftwareGl(std::int64_t now, std::uint64_t settings) const;
  void rememberSoftwareGl(std::int64_t now, std::uint64_t settings, const std::string& glRenderer);
  void forget();

  // The display settings a finding holds for: the variables that pick a display or a GL driver,
  // and the GPU device nodes there are.
  static std::uint64_t displaySettings();

  static constexpr std::int64_t kRememberedSeconds = 24 * 60 * 60;

  // The folder beside the picture cache's; empty where the user has no cache folder.
  static std::filesystem::path defaultMemory();

 private:
  SDL_Renderer* createSoftware(SDL_Window* window);
  // The GL renderer string of the GL renderer just made, or "" where it is not a GL one.
  static std::string glRendererOf(SDL_Renderer* renderer);
  void info(const std::string& line) const;

  std::filesystem::path memory_;
  Log* log_;
};

}  // namespace fz
