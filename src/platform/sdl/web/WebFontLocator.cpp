#ifdef __EMSCRIPTEN__
// The browser build's font: the page has no fontconfig, so the build preloads the one font the
// game draws with (DejaVu Sans Bold, subset to the letters the game writes) at a fixed place.
#include <system_error>

#include "platform/sdl/render/FontLocator.h"

namespace fz {

std::filesystem::path findFontFile(const std::string&) {
  const std::filesystem::path font = "/fonts/DejaVuSans-Bold.ttf";
  std::error_code ec;
  return std::filesystem::exists(font, ec) ? font : std::filesystem::path();
}

}  // namespace fz

#endif  // __EMSCRIPTEN__
