/*
 * Builds an ordered list of folders from the executable's path and the build's macros, then
 * settles on the first that has a scenes folder. Every folder tried is kept, so that a failed
 * search can name them all. The choice is made once, in the constructor.
 */
#include "app/ContentLocation.h"

#include <algorithm>
#include <system_error>

namespace fizzy {

namespace fs = std::filesystem;

std::vector<fs::path> ContentLocation::candidates(const fs::path& executable) {
  std::vector<fs::path> folders;
  if (!executable.empty()) {
    const fs::path beside = executable.parent_path();
    folders.push_back(beside / "content");
#ifdef FIZZY_CONTENT_FROM_BIN
    // Normalised as text, without touching the disk: from /usr/bin, a macro of "../share/x" gives
    // /usr/share/x. Without it the duplicate test below, which compares spelling, would miss an
    // equal folder.
    folders.push_back((beside / FIZZY_CONTENT_FROM_BIN).lexically_normal());
#endif
  }
#ifdef FIZZY_INSTALLED_CONTENT_DIR
  folders.push_back(FIZZY_INSTALLED_CONTENT_DIR);
#endif
#ifdef FIZZY_SOURCE_CONTENT_DIR
  folders.push_back(FIZZY_SOURCE_CONTENT_DIR);
#endif
  std::vector<fs::path> once;  // an install whose own place is the one it was built for
  for (auto& folder : folders)
    if (std::find(once.begin(), once.end(), folder) == once.end()) once.push_back(folder);
  return once;
}

ContentLocation::ContentLocation(std::vector<fs::path> candidates) : tried_(std::move(candidates)) {
  for (const fs::path& folder : tried_) {
    if (holdsContent(folder)) {
      folder_ = folder;
      break;
    }
  }
}

ContentLocation ContentLocation::ofThisProgram() {
  std::error_code ec;
  fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  // Where the link cannot be read, the empty path makes candidates() leave out the folders
  // relative to the executable.
  if (ec) executable.clear();
  return ContentLocation(candidates(executable));
}

bool ContentLocation::holdsContent(const fs::path& folder) {
  std::error_code ec;
  // With the error code, a folder that cannot be examined counts as having no content instead of
  // throwing.
  return fs::is_directory(folder / "scenes", ec);
}

std::string ContentLocation::notFoundMessage() const {
  std::string text = "the game's content (scenes, art and sounds) was not found; it looked in:\n";
  for (const fs::path& folder : tried_) text += "  " + folder.string() + "\n";
  return text + "(--content-dir DIR names the folder that holds it)";
}

}  // namespace fizzy
