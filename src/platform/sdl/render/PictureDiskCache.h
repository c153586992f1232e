#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace fz {

class Log;

// Rasterised pictures kept between runs in the user's cache folder, so that a start shows its
// first frame without rasterising every picture of the scene again. A picture is found by the
// exact SVG text that was rasterised (the file's content with the size written into its root)
// and by the rasteriser's version, so an edited picture, another size or another SDL_image is
// simply not found. Each file says what it holds and carries a checksum of its pixels: a
// damaged, cut short or foreign file is ignored and written anew. A folder that cannot be
// written leaves the game working without the cache. The folder is kept under a budget, the
// least recently used pictures going first.
class PictureDiskCache {
 public:
  // An empty folder keeps nothing.
  explicit PictureDiskCache(std::filesystem::path folder = {}, Log* log = nullptr);

  // $XDG_CACHE_HOME/fizzylab/pictures, else ~/.cache/fizzylab/pictures; empty when neither
  // can be told.
  static std::filesystem::path defaultFolder();

  bool enabled() const { return !folder_.empty(); }
  const std::filesystem::path& folder() const { return folder_; }

  // The picture rasterised before from exactly this text at width x height; nullptr if there is
  // none that can be trusted. The caller frees the surface.
  SDL_Surface* load(const std::string& svgText, int width, int height);
  // Keeps a picture rasterised from this text (a 32-bit surface); false if it cannot be kept.
  bool store(const std::string& svgText, SDL_Surface* surface);

  static constexpr std::uintmax_t kBudgetBytes = std::uintmax_t{128} << 20;

 private:
  std::filesystem::path fileFor(std::uint64_t key) const;
  void keepUnderBudget();
  void cannotWrite(const std::string& why);

  std::filesystem::path folder_;
  Log* log_;
  bool pruned_ = false;         // the budget is checked at the first store of a run
  bool writeReported_ = false;  // a folder that cannot be written is logged once
};

}  // namespace fz
