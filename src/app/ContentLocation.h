#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace fizzy {

// Where the game finds its content when --content-dir names none: the first of these folders
// that holds a game's scenes. Beside the executable first (a build tree, or the game unpacked
// into one folder), then the standard layout from the executable's own place (bin/ beside
// share/fizzylab/, wherever the whole install was put), then the data folder it was built to be
// installed in, and in a development build the source tree last.
class ContentLocation {
 public:
  // The folders to try for an executable at this path, in order.
  static std::vector<std::filesystem::path> candidates(const std::filesystem::path& executable);

  explicit ContentLocation(std::vector<std::filesystem::path> candidates);

  // This machine's running executable and the folders built into it.
  static ContentLocation ofThisProgram();

  bool found() const { return !folder_.empty(); }
  const std::filesystem::path& folder() const { return folder_; }
  // What a player reads when none of the folders holds the content: every folder tried.
  std::string notFoundMessage() const;

  // Whether a folder holds a game's content (its scenes folder).
  static bool holdsContent(const std::filesystem::path& folder);

 private:
  std::vector<std::filesystem::path> tried_;
  std::filesystem::path folder_;
};

}  // namespace fizzy
