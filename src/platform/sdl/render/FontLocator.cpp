/*
 * Asks fontconfig for the installed font closest to a pattern and returns its file path, loading a
 * configuration for each call and releasing it before returning.
 */
#include "platform/sdl/render/FontLocator.h"

#include <fontconfig/fontconfig.h>

namespace fz {

std::filesystem::path findFontFile(const std::string& pattern) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return {};
  std::filesystem::path file;
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (wanted) {
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, wanted, &result)) {
      FcChar8* path = nullptr;
      // The string belongs to the matched pattern, so its text is copied before that is destroyed.
      if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
        file = reinterpret_cast<const char*>(path);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(wanted);
  }
  FcConfigDestroy(config);
  return file;
}

}  // namespace fz
