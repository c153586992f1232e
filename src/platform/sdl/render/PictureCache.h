#pragma once
#include <SDL.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sdl/render/PictureDiskCache.h"
#include "platform/sdl/render/SvgDocument.h"

namespace fz {

class Log;

// Textures of content pictures for one SDL renderer. An SVG picture is rasterised at the size it
// is shown at, so it stays sharp at any window size and scale. A picture shown for the first time,
// and a size that holds from one frame to the next, are rasterised exactly; a size that keeps
// changing (a scale tween) is rounded up to steps of a sixteenth of an octave, so that the tween
// rasterises a handful of times rather than every frame. Other formats load once and are scaled
// by the renderer. The cache holds the pictures of the scene at hand: once the next scene has
// arrived (drawn its first frame), the pictures that frame did not draw are let go, unless they
// were prepared for it, and within a scene textures not drawn for a while are let go once the
// cache holds more than its budget. Pictures of a scene still to come can be prepared ahead
// (prepare, then prepareSome a little each frame), rasterised at the very size its first frame
// will ask for, so that the frame finds them made. With a folder to keep them in (keepBetweenRuns),
// pictures drawn at rest (at the same exact size two frames running) are also kept between runs,
// and a start finds the ones it rasterised before there; the sizes a picture passes through as it
// grows or shrinks are not.
class PictureCache {
 public:
  PictureCache(SDL_Renderer* renderer, Log* log);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The picture for a quad of about width x height output pixels; nullptr if it cannot be read
  // (logged once per file). One without any transparent pixel comes marked (markOpaque).
  SDL_Texture* texture(const std::filesystem::path& file, float width, float height);

  // Rasterised pictures are kept in, and taken from, this folder (see PictureDiskCache).
  void keepBetweenRuns(std::filesystem::path folder) { disk_ = PictureDiskCache(folder, log_); }

  // Marks the end of a drawn frame: frees the least recently drawn textures over the budget.
  void endFrame();

  // The frame being drawn is a new scene's first: at its end every texture it did not draw and
  // that was not prepared for it is let go.
  void sceneArrived();
  // Queues the picture for a quad of about width x height pixels in the next scene's first
  // frame; made by prepareSome, kept until that scene's first frame is over.
  void prepare(const std::filesystem::path& file, float width, float height);
  // Makes queued pictures until `seconds` have passed (at least one); false when none is left.
  bool prepareSome(double seconds);
  // Forgets what was prepared and not yet made (the next scene is another).
  void dropPrepared();
  std::size_t preparedWaiting() const { return toPrepare_.size(); }
  std::size_t bytesHeld() const { return bytes_; }
  // The budget follows the size of the view the pictures are shown in (see kViewsInBudget).
  void setViewSize(int width, int height);
  std::size_t budgetBytes() const { return budget_; }

  // The raster size used for a shown size (at least 1, at most 4096 pixels).
  static int quantize(float pixels);

  long rasterizations() const { return rasterizations_; }
  // Whether the renderer is SDL's software one (its textures are then made streaming).
  bool software() const { return software_; }
  long keptPicturesUsed() const { return diskHits_; }  // taken from the folder instead

 private:
  struct Source {
    std::optional<SvgDocument> svg;
    SDL_Texture* raster = nullptr;  // a picture that is not an SVG, at its own size
    bool broken = false;
    bool shown = false;  // asked for at some size before
  };
  struct Entry {
    SDL_Texture* texture = nullptr;
    size_t bytes = 0;
    long lastUsed = 0;
    bool keepIfDrawnAgain = false;  // its raster waits in pending_
    bool prepared = false;          // made for the next scene: kept through its arrival
  };
  using Key = std::tuple<std::string, int, int>;
  // A raster made this frame, kept between runs if the next frame draws it at this exact size.
  struct Pending {
    Key key;
    std::string text;  // the rasterised SVG text
    SDL_Surface* surface = nullptr;
    long frame = 0;  // made in
  };
  // Within one scene: its pictures at rest and the sizes of a few tweens, four views' worth of
  // pixels (a 1280 x 720 backdrop is 3.5 MiB), and never less than this.
  static constexpr size_t kLeastBudgetBytes = size_t{16} << 20;
  static constexpr size_t kViewsInBudget = 4;
  struct Wanted {
    std::string file;
    float width = 0, height = 0;
  };

  Source& source(const std::string& file);
  Key rasterKey(const std::string& file, Source& source, float width, float height, bool& exact);
  SDL_Texture* rasterize(const Key& key, const SvgDocument& svg, bool exact);
  // What texture() would ask the cache for, without counting it as asked.
  Key keyAhead(const std::string& file, const Source& source, float width, float height) const;
  void makePrepared(const Wanted& wanted);
  void releaseLeftBehind();
  static void giveBackFreedMemory();
  void freeOverBudget();
  void erase(std::map<Key, Entry>::iterator it);
  void keepDrawnAgain(const Key& key);
  void dropPending(std::size_t index);
  SDL_Texture* upload(SDL_Surface* surface);
  void reportBroken(const std::string& file, const std::string& why);

  SDL_Renderer* renderer_;
  bool software_ = false;  // SDL's software renderer: textures made streaming
  Log* log_;
  std::map<std::string, Source> sources_;
  std::map<Key, Entry> entries_;
  std::map<Key, long> lastAsked_;  // exact sizes asked for this frame and the one before
  std::vector<Pending> pending_;
  std::vector<Wanted> toPrepare_;  // in the order asked
  bool arrived_ = false;           // this frame is a new scene's first
  bool trimDue_ = false;           // a scene's pictures were let go in the last frame
  long frame_ = 0;
  long rasterizations_ = 0;
  long diskHits_ = 0;
  size_t bytes_ = 0;
  size_t budget_ = kLeastBudgetBytes;
  PictureDiskCache disk_;
};

}  // namespace fz
