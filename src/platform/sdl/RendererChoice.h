#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fz {

class Log;

// Which of SDL's renderers a window draws with. Where the GL rasterises on the processor
// (Mesa's llvmpipe: virtual machines, remote desktops, Xvfb, machines without a GPU driver),
// drawing through it costs several times the processor time of SDL's own software renderer
// writing straight into the window's X image, and its start-up delays the first picture by a
// tenth of a second. There the software renderer serves; everywhere else the GPU does.
//
// Finding out means starting a GL, which maps its driver into the process for good (Mesa's
// llvmpipe brings LLVM, some 60 MiB resident). So a short child process (this program, run with
// kProbeArgument) starts one, says what its renderer is and which driver files it mapped, and
// exits. The finding is kept in a small file (in the user's cache folder) for as long as the
// display settings and those driver files stay the same; the next starts go straight to the
// renderer found.
class RendererChoice {
 public:
  // A driver file the probe's GL mapped, as it was then.
  struct DriverFile {
    std::string path;
    std::uintmax_t size = 0;
    std::int64_t modified = 0;  // nanoseconds of the file's last change
    friend bool operator==(const DriverFile&, const DriverFile&) = default;
  };
  struct Finding {
    std::string glRenderer;  // empty: no GL could be started at all
    std::vector<DriverFile> driverFiles;
    bool software() const { return glRenderer.empty() || namesSoftwareRasteriser(glRenderer); }
  };

  // The argument that makes the program the probe (see probe()).
  static constexpr const char* kProbeArgument = "--gl-renderer-probe";

  // `memory` is the file the finding is kept in; empty: nothing is remembered. `probeCommand`
  // runs the probe (the game's: thisProgramsProbe()); without one the GL is tried here.
  explicit RendererChoice(std::filesystem::path memory, Log* log = nullptr,
                          std::vector<std::string> probeCommand = {});

  // The window's renderer, or nullptr with SDL's error when none can be made. SDL_RENDER_DRIVER
  // (the variable or the hint) still picks one by name.
  SDL_Renderer* create(SDL_Window* window, bool vsync);

  // Whether a GL renderer string names a rasteriser that runs on the processor.
  static bool namesSoftwareRasteriser(std::string_view glRenderer);

  // The finding kept for these display settings, while every driver file it names is as it was.
  std::optional<Finding> remembered(std::uint64_t settings) const;
  void remember(std::uint64_t settings, const Finding& finding);
  void forget();

  // Runs the probe command and reads its finding; nothing when it fails or takes longer than
  // `timeoutMs` (it is then stopped).
  static std::optional<Finding> runProbe(const std::vector<std::string>& command, int timeoutMs);
  // What the probe process does: starts a GL on a hidden window and prints "gl NAME" (or
  // "gl" alone without one) and a "file PATH" line for each file the GL mapped; returns the exit
  // status.
  static int probe();
  // The probe's printout read back; nothing when it has no "gl" line.
  static std::optional<Finding> parseProbeOutput(const std::string& text);
  // A file as it is now; nothing when it cannot be read.
  static std::optional<DriverFile> driverFile(const std::string& path);

  // The display settings a finding holds for: the variables that pick a display or a GL driver,
  // and the GPU device nodes there are.
  static std::uint64_t displaySettings();

  // The folder beside the picture cache's; empty where the user has no cache folder.
  static std::filesystem::path defaultMemory();
  // This program run with kProbeArgument: only a program that answers it (the game) may be run
  // so, and a test program would run its tests instead.
  static std::vector<std::string> thisProgramsProbe();

 private:
  SDL_Renderer* createSoftware(SDL_Window* window);
  // Where no probe could tell: the GL is started here and replaced where it draws on the
  // processor.
  SDL_Renderer* createByTrying(SDL_Window* window, Uint32 sync, std::uint64_t settings);
  // The GL renderer string of the GL renderer just made, or "" where it is not a GL one.
  static std::string glRendererOf(SDL_Renderer* renderer);
  void info(const std::string& line) const;

  std::filesystem::path memory_;
  Log* log_;
  std::vector<std::string> probeCommand_;
};

}  // namespace fz
