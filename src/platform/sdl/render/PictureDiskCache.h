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
// simply not found. Each file holds the picture as a PNG behind a header that says what it
// holds, with a checksum of its pixels: a damaged, cut short or foreign file is ignored and
// written anew. A folder that cannot be written leaves the game working without the cache. The
// folder is kept under a budget of a few megabytes, the least recently used pictures going
// first, checked as the run writes.
class PictureDiskCache {
 public:
  static constexpr std::uintmax_t kBudgetBytes = std::uintmax_t{8} << 20;

  // An empty folder keeps nothing.
  explicit PictureDiskCache(std::filesystem::path folder = {}, Log* log = nullptr,
                            std::uintmax_t budgetBytes = kBudgetBytes);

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

 private:
  std::filesystem::path fileFor(std::uint64_t key) const;
  bool write(const std::filesystem::path& file, const std::string& source, SDL_Surface* rgba);
  void keepUnderBudget();
  void cannotWrite(const std::string& why);

  std::filesystem::path folder_;
  Log* log_;
  std::uintmax_t budgetBytes_;
  std::uintmax_t heldBytes_ = 0;  // in the folder, as far as this run knows
  bool measured_ = false;         // the folder is measured at the first store of a run
  bool writeReported_ = false;    // a folder that cannot be written is logged once
};

}  // namespace fz
