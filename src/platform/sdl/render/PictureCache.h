#pragma once
#include <SDL.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "platform/sdl/render/SvgDocument.h"

namespace fz {

class Log;

// Textures of content pictures for one SDL renderer. An SVG picture is rasterised at the size it
// is shown at, so it stays sharp at any window size and scale. A size that keeps changing (a
// scale tween) is rounded up to steps of a sixteenth of an octave, so that the tween rasterises
// a handful of times rather than every frame; a size that holds from one frame to the next is
// rasterised exactly. Other formats load once and are scaled by the renderer. Textures not drawn
// for a while are let go once the cache holds more than its budget.
class PictureCache {
 public:
  PictureCache(SDL_Renderer* renderer, Log* log);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The picture for a quad of about width x height output pixels; nullptr if it cannot be read
  // (logged once per file).
  SDL_Texture* texture(const std::filesystem::path& file, float width, float height);

  // Marks the end of a drawn frame: frees the least recently drawn textures over the budget.
  void endFrame();

  // The raster size used for a shown size (at least 1, at most 4096 pixels).
  static int quantize(float pixels);

  long rasterizations() const { return rasterizations_; }

 private:
  struct Source {
    std::optional<SvgDocument> svg;
    SDL_Texture* raster = nullptr;  // a picture that is not an SVG, at its own size
    bool broken = false;
  };
  struct Entry {
    SDL_Texture* texture = nullptr;
    size_t bytes = 0;
    long lastUsed = 0;
  };
  using Key = std::tuple<std::string, int, int>;
  static constexpr size_t kBudgetBytes = size_t{96} << 20;

  Source& source(const std::string& file);
  Key rasterKey(const std::string& file, float width, float height);
  SDL_Texture* rasterize(const std::string& file, const SvgDocument& svg, int width, int height);
  SDL_Texture* upload(SDL_Surface* surface);
  void reportBroken(const std::string& file, const std::string& why);

  SDL_Renderer* renderer_;
  Log* log_;
  std::map<std::string, Source> sources_;
  std::map<Key, Entry> entries_;
  std::map<Key, long> lastAsked_;  // exact sizes asked for this frame and the one before
  long frame_ = 0;
  long rasterizations_ = 0;
  size_t bytes_ = 0;
};

}  // namespace fz
