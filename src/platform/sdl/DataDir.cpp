#include "platform/sdl/DataDir.h"

#include <SDL.h>

namespace fz {

std::filesystem::path defaultDataDir() {
  // SDL knows each platform's per-user folder and needs no SDL_Init for it.
  char* prefPath = SDL_GetPrefPath("FizzyLab", "Fizzy Lab");
  if (!prefPath) return {};
  std::filesystem::path folder(prefPath);
  SDL_free(prefPath);
  // SDL ends the folder with a separator; drop it so that log lines show a plain folder name.
  return folder.has_filename() ? folder : folder.parent_path();
}

}  // namespace fz
