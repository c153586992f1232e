#include "platform/sdl/render/PictureCache.h"

#include <SDL_image.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sdl/render/GeometryBatch.h"
#include "platform/sdl/render/PictureCheck.h"

namespace fz {

PictureCache::PictureCache(SDL_Renderer* renderer, Log* log) : renderer_(renderer), log_(log) {
  SDL_RendererInfo info{};
  software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
              (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

PictureCache::~PictureCache() {
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
  for (auto& [file, source] : sources_)
    if (source.raster) SDL_DestroyTexture(source.raster);
  for (Pending& p : pending_) SDL_FreeSurface(p.surface);
}

int PictureCache::quantize(float pixels) {
  constexpr int kLargest = 4096;
  if (!(pixels > 1)) return 1;  // also NaN
  if (pixels >= kLargest) return kLargest;
  const int octave = 1 << static_cast<int>(std::floor(std::log2(pixels)));
  const int step = std::max(1, octave / 16);
  const int size = static_cast<int>(std::ceil(pixels / static_cast<float>(step))) * step;
  return std::min(size, kLargest);
}

void PictureCache::reportBroken(const std::string& file, const std::string& why) {
  if (log_) log_->error("picture \"" + file + "\" cannot be drawn: " + why);
}

PictureCache::Source& PictureCache::source(const std::string& file) {
  auto [it, inserted] = sources_.try_emplace(file);
  Source& s = it->second;
  if (!inserted) return s;
  std::string bytes, why;
  if (!readWholeFile(file, bytes, why)) {
    s.broken = true;
    reportBroken(file, why);
  } else if (std::filesystem::path(file).extension() == ".svg") {
    s.svg = SvgDocument::parse(bytes, why);
    if (!s.svg) {
      s.broken = true;
      reportBroken(file, why);
    }
  } else {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    s.raster = surface ? upload(surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!s.raster) {
      s.broken = true;
      reportBroken(file, IMG_GetError());
    }
  }
  return s;
}

namespace {

// Whether every pixel of a 32-bit surface is fully opaque (a backdrop, say).
bool opaque(SDL_Surface* surface) {
  if (surface->format->BytesPerPixel != 4 || surface->format->Amask == 0) return false;
  SDL_LockSurface(surface);
  bool all = true;
  for (int y = 0; y < surface->h && all; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
    for (int x = 0; x < surface->w && all; ++x)
      all = (row[x] & surface->format->Amask) == surface->format->Amask;
  }
  SDL_UnlockSurface(surface);
  return all;
}

}  // namespace

// A software renderer gets streaming ARGB8888 textures: drawn the same, and their pixels can be
// read back (SDL_LockTexture) for painting a turned sprite onto the frame directly.
SDL_Texture* PictureCache::upload(SDL_Surface* surface) {
  SDL_Texture* texture = nullptr;
  if (software_) {
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
      texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  argb->w, argb->h);
      if (texture && SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
      }
      if (argb != surface) SDL_FreeSurface(argb);
    }
  }
  if (!texture) texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (!texture) return nullptr;
  if (opaque(surface)) markOpaque(texture);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

// A raster at an exact size may be one the folder kept. One made anew waits a frame: if the next
// frame asks for it at that exact size again, the picture rests there and the raster is kept.
SDL_Texture* PictureCache::rasterize(const Key& key, const SvgDocument& svg, bool exact) {
  const auto& [file, width, height] = key;
  const std::string text = svg.sized(width, height);
  SDL_Surface* surface = exact ? disk_.load(text, width, height) : nullptr;
  const bool kept = surface != nullptr;
  if (kept) {
    ++diskHits_;
  } else {
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    surface = rw ? IMG_LoadSVG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) {
      reportBroken(file, IMG_GetError());
      return nullptr;
    }
    ++rasterizations_;
  }
  SDL_Texture* texture = upload(surface);
  if (texture && !kept && disk_.enabled()) {
    pending_.push_back({key, text, surface, frame_});
  } else {
    SDL_FreeSurface(surface);
  }
  return texture;
}

void PictureCache::keepDrawnAgain(const Key& key) {
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    if (pending_[i].key != key) continue;
    disk_.store(pending_[i].text, pending_[i].surface);
    dropPending(i);
    return;
  }
}

void PictureCache::dropPending(std::size_t index) {
  if (auto it = entries_.find(pending_[index].key); it != entries_.end())
    it->second.keepIfDrawnAgain = false;
  SDL_FreeSurface(pending_[index].surface);
  pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(index));
}

namespace {

int exactPixels(float pixels) {
  return pixels > 1 ? static_cast<int>(std::min<long>(std::lround(pixels), 4096)) : 1;
}

}  // namespace

// A size asked for in the previous frame as well is steady: the picture is rasterised at exactly
// that size, as it is the first time the picture is shown (there is nothing else to show then).
// A size that changes every frame (a scale tween) gets the rounded-up steps.
PictureCache::Key PictureCache::rasterKey(const std::string& file, Source& source, float width,
                                          float height, bool& exact) {
  const Key steady{file, exactPixels(width), exactPixels(height)};
  auto [it, first] = lastAsked_.try_emplace(steady, frame_);
  const bool wasAsked = !first && it->second >= frame_ - 1;
  it->second = frame_;
  const bool firstSight = !source.shown;
  source.shown = true;
  exact = wasAsked || firstSight;
  if (exact) return steady;
  return {file, quantize(width), quantize(height)};
}

// A scene's first frame follows a frame of another scene, so a picture seen before is asked for
// at the rounded-up steps unless that frame drew it at the same size.
PictureCache::Key PictureCache::keyAhead(const std::string& file, const Source& source, float width,
                                         float height) const {
  const Key steady{file, exactPixels(width), exactPixels(height)};
  if (!source.shown || lastAsked_.count(steady)) return steady;
  return {file, quantize(width), quantize(height)};
}

SDL_Texture* PictureCache::texture(const std::filesystem::path& path, float width, float height) {
  const std::string file = path.string();
  Source& s = source(file);
  if (s.broken) return nullptr;
  if (s.raster) return s.raster;
  bool exact = false;
  const Key key = rasterKey(file, s, width, height, exact);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    SDL_Texture* texture = rasterize(key, *s.svg, exact);
    if (!texture) {
      s.broken = true;
      return nullptr;
    }
    const size_t bytes =
        size_t{4} * static_cast<size_t>(std::get<1>(key)) * static_cast<size_t>(std::get<2>(key));
    const bool waits = !pending_.empty() && pending_.back().key == key;
    it = entries_.emplace(key, Entry{texture, bytes, frame_, waits}).first;
    bytes_ += bytes;
  } else if (exact && it->second.keepIfDrawnAgain && it->second.lastUsed == frame_ - 1) {
    keepDrawnAgain(key);
  }
  it->second.lastUsed = frame_;
  return it->second.texture;
}

void PictureCache::erase(std::map<Key, Entry>::iterator it) {
  for (std::size_t i = pending_.size(); i-- > 0;)
    if (pending_[i].key == it->first) dropPending(i);
  bytes_ -= it->second.bytes;
  SDL_DestroyTexture(it->second.texture);
  entries_.erase(it);
}

void PictureCache::setViewSize(int width, int height) {
  const size_t view = size_t{4} * static_cast<size_t>(std::max(width, 0)) *
                      static_cast<size_t>(std::max(height, 0));
  budget_ = std::max(kLeastBudgetBytes, kViewsInBudget * view);
}

void PictureCache::freeOverBudget() {
  if (bytes_ <= budget_) return;
  std::vector<std::map<Key, Entry>::iterator> old;
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->second.lastUsed < frame_ && !it->second.prepared) old.push_back(it);
  std::sort(old.begin(), old.end(),
            [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
  for (auto it : old) {
    if (bytes_ <= budget_) break;
    erase(it);
  }
}

// The scene left behind draws nothing any more; what the new one draws later (an item shown at
// its turn) is rasterised then, as it would have been the first time.
void PictureCache::releaseLeftBehind() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    auto next = std::next(it);
    if (it->second.lastUsed < frame_ && !it->second.prepared) erase(it);
    it = next;
  }
  for (auto& [key, entry] : entries_) entry.prepared = false;
  toPrepare_.clear();
  trimDue_ = true;  // at the end of the next frame, not of the arrival's
}

// The C library keeps freed memory to hand it out again, and returns to the system only what lies
// at the top of its heap: freed pictures in between would stay resident for the whole run (a big
// picture freed raises the size it maps on its own, so that later ones come from the heap too).
void PictureCache::giveBackFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void PictureCache::endFrame() {
  if (trimDue_) giveBackFreedMemory();
  trimDue_ = false;
  std::erase_if(lastAsked_, [this](const auto& item) { return item.second < frame_; });
  // A raster made before this frame and not drawn in it was passing by.
  for (std::size_t i = pending_.size(); i-- > 0;)
    if (pending_[i].frame < frame_) dropPending(i);
  if (arrived_) releaseLeftBehind();
  arrived_ = false;
  freeOverBudget();
  ++frame_;
}

void PictureCache::sceneArrived() {
  arrived_ = true;
}

void PictureCache::prepare(const std::filesystem::path& file, float width, float height) {
  toPrepare_.push_back({file.string(), width, height});
}

void PictureCache::dropPrepared() {
  toPrepare_.clear();
  for (auto& [key, entry] : entries_) entry.prepared = false;
}

// Not counted as drawn: the scene's first frame asks for it as if nothing had been prepared, and
// so gets the very raster it would have made then.
void PictureCache::makePrepared(const Wanted& wanted) {
  Source& s = source(wanted.file);
  if (s.broken || s.raster) return;
  const Key key = keyAhead(wanted.file, s, wanted.width, wanted.height);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    const bool exact = std::get<1>(key) == exactPixels(wanted.width) &&
                       std::get<2>(key) == exactPixels(wanted.height);
    SDL_Texture* texture = rasterize(key, *s.svg, exact);
    if (!texture) return;  // reported; the scene's own frame finds it broken again
    if (!pending_.empty() && pending_.back().key == key) dropPending(pending_.size() - 1);
    const size_t bytes =
        size_t{4} * static_cast<size_t>(std::get<1>(key)) * static_cast<size_t>(std::get<2>(key));
    it = entries_.emplace(key, Entry{texture, bytes, frame_ - 2, false}).first;
    bytes_ += bytes;
  }
  it->second.prepared = true;
}

bool PictureCache::prepareSome(double seconds) {
  if (toPrepare_.empty()) return false;
  const Uint64 start = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  std::size_t done = 0;
  do {
    makePrepared(toPrepare_[done++]);
  } while (done < toPrepare_.size() &&
           static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency < seconds);
  toPrepare_.erase(toPrepare_.begin(), toPrepare_.begin() + static_cast<std::ptrdiff_t>(done));
  return !toPrepare_.empty();
}

}  // namespace fz
