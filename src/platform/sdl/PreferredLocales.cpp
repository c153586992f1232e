#include "platform/sdl/PreferredLocales.h"

#include <SDL.h>

namespace fz {

std::vector<std::string> preferredLocales() {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return out;
  for (const SDL_Locale* l = locales; l->language; ++l)
    out.push_back(std::string(l->language) + (l->country ? "_" + std::string(l->country) : ""));
  SDL_free(locales);
  return out;
}

}  // namespace fz
