#include "platform/sdl/PreferredLocales.h"

#include <SDL.h>

#include <cstdlib>
#include <sstream>

namespace fz {

namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool plainC(const std::string& locale) {
  return locale.empty() || locale == "C" || locale.rfind("C.", 0) == 0 || locale == "POSIX";
}

// The desktop's order, as gettext reads it: LANGUAGE's list (unless the messages' locale is C),
// then the first of LC_ALL, LC_MESSAGES and LANG. SDL on Linux reads LANG and LANGUAGE alone.
void addDesktopLocales(std::vector<std::string>& out) {
  std::string messages;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (messages = variable(name); !messages.empty()) break;
  if (!plainC(messages)) {
    std::istringstream list(variable("LANGUAGE"));
    for (std::string entry; std::getline(list, entry, ':');)
      if (!entry.empty()) out.push_back(entry);
  }
  if (!messages.empty()) out.push_back(messages);
}

}  // namespace

std::vector<std::string> preferredLocales() {
  std::vector<std::string> out;
#ifndef __EMSCRIPTEN__
  addDesktopLocales(out);
  if (!out.empty()) return out;
#endif
  // The system's own list where no variable says it: navigator.languages in the browser,
  // Windows' and macOS' settings.
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    for (const SDL_Locale* l = locales; l->language; ++l)
      out.push_back(std::string(l->language) + (l->country ? "_" + std::string(l->country) : ""));
    SDL_free(locales);
  }
  return out;
}

}  // namespace fz
