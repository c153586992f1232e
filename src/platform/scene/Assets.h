#pragma once
#include <string>

namespace fz {

// A picture of content/art/, by file name ("bottle.svg"). Empty means no picture.
struct SpriteAsset {
  std::string file;
  bool empty() const { return file.empty(); }
  friend bool operator==(const SpriteAsset&, const SpriteAsset&) = default;
};

// A sound clip of the build's content/sounds/, by file name ("clicked.wav").
struct AudioClipAsset {
  std::string file;
  bool empty() const { return file.empty(); }
  friend bool operator==(const AudioClipAsset&, const AudioClipAsset&) = default;
};

}  // namespace fz
