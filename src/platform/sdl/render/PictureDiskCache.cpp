#include "platform/sdl/render/PictureDiskCache.h"

#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/core/Fnv1a.h"
#include "platform/core/Log.h"

namespace fz {

namespace fs = std::filesystem;

namespace {

constexpr std::array<char, 8> kMagic{'F', 'Z', 'P', 'I', 'C', 'T', '\r', '\n'};
constexpr std::uint32_t kFormatVersion = 1;
constexpr int kLargestSide = 4096;  // as PictureCache rasterises
// The rasterised text's second hash, seeded apart from the first (the file's key).
constexpr std::uint64_t kCheckSeed = 0x84222325cbf29ce4ull;

// What a cache file starts with; the pixels follow, row after row, four bytes each.
struct Header {
  std::array<char, 8> magic;
  std::uint32_t version;
  std::uint32_t width, height;
  std::uint32_t pixelFormat;
  std::uint64_t textLength;
  std::uint64_t textHash, textCheck;  // two hashes of the rasterised text, differently seeded
  std::uint64_t pixelSum;
};

// The text that was rasterised and the rasteriser that did it.
std::string rasterSource(const std::string& svgText) {
  const SDL_version* image = IMG_Linked_Version();
  return "SDL_image " + std::to_string(image->major) + "." + std::to_string(image->minor) + "." +
         std::to_string(image->patch) + "\n" + svgText;
}

// A checksum of the pixel rows, eight bytes at a time.
std::uint64_t pixelSum(const SDL_Surface* s) {
  std::uint64_t h = 0x243f6a8885a308d3ull;
  const std::size_t rowBytes = static_cast<std::size_t>(s->w) * 4;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const unsigned char*>(s->pixels) + y * s->pitch;
    std::size_t i = 0;
    for (; i + 8 <= rowBytes; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, row + i, 8);
      h = (h ^ word) * 0x9e3779b97f4a7c15ull;
      h ^= h >> 29;
    }
    for (; i < rowBytes; ++i) h = (h ^ row[i]) * 0x100000001b3ull;
  }
  return h;
}

bool knownFormat(std::uint32_t format) {
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888 ||
         format == SDL_PIXELFORMAT_RGBA8888 || format == SDL_PIXELFORMAT_BGRA8888;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string hex(std::uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

}  // namespace

PictureDiskCache::PictureDiskCache(fs::path folder, Log* log)
    : folder_(std::move(folder)), log_(log) {}

fs::path PictureDiskCache::defaultFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  fs::path base;
  if (xdg && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute()) {
    base = fs::path(home) / ".cache";
  } else {
    return {};
  }
  return base / "fizzylab" / "pictures";
}

fs::path PictureDiskCache::fileFor(std::uint64_t key) const {
  return folder_ / (hex(key) + ".px");
}

SDL_Surface* PictureDiskCache::load(const std::string& svgText, int width, int height) {
  if (!enabled() || width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide)
    return nullptr;
  const std::string source = rasterSource(svgText);
  const std::uint64_t key = fnv1a(source);
  const fs::path path = fileFor(key);
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return nullptr;
  Header h{};
  if (std::fread(&h, sizeof h, 1, file.get()) != 1 || h.magic != kMagic ||
      h.version != kFormatVersion || h.width != static_cast<std::uint32_t>(width) ||
      h.height != static_cast<std::uint32_t>(height) || !knownFormat(h.pixelFormat) ||
      h.textLength != source.size() || h.textHash != key ||
      h.textCheck != fnv1a(source, kCheckSeed))
    return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, h.pixelFormat);
  if (!surface) return nullptr;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  bool whole = true;
  for (int y = 0; y < height && whole; ++y)
    whole = std::fread(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch, 1,
                       rowBytes, file.get()) == rowBytes;
  // Exactly the pixels, nothing more, and the ones that were written.
  if (!whole || std::fgetc(file.get()) != EOF || pixelSum(surface) != h.pixelSum) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  std::error_code ec;
  fs::last_write_time(path, fs::file_time_type::clock::now(), ec);  // recently used
  return surface;
}

bool PictureDiskCache::store(const std::string& svgText, SDL_Surface* surface) {
  if (!enabled() || !surface || surface->format->BytesPerPixel != 4 ||
      !knownFormat(surface->format->format) || surface->w <= 0 || surface->h <= 0 ||
      surface->w > kLargestSide || surface->h > kLargestSide)
    return false;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec || !fs::is_directory(folder_, ec)) {
    cannotWrite(folder_.string() + " cannot be made");
    return false;
  }
  keepUnderBudget();
  const std::string source = rasterSource(svgText);
  Header h{};
  h.magic = kMagic;
  h.version = kFormatVersion;
  h.width = static_cast<std::uint32_t>(surface->w);
  h.height = static_cast<std::uint32_t>(surface->h);
  h.pixelFormat = surface->format->format;
  h.textLength = source.size();
  h.textHash = fnv1a(source);
  h.textCheck = fnv1a(source, kCheckSeed);
  SDL_LockSurface(surface);
  h.pixelSum = pixelSum(surface);
  // Written beside the final name and renamed into place, so that a reader (another run of the
  // game) never sees half a file.
  static int counter = 0;
  const fs::path final = fileFor(h.textHash);
  const fs::path temp = folder_ / (hex(h.textHash) + "." + std::to_string(::getpid()) + "-" +
                                   std::to_string(counter++) + ".tmp");
  bool written = false;
  if (File file{std::fopen(temp.c_str(), "wb")}) {
    written = std::fwrite(&h, sizeof h, 1, file.get()) == 1;
    const std::size_t rowBytes = static_cast<std::size_t>(surface->w) * 4;
    for (int y = 0; y < surface->h && written; ++y)
      written = std::fwrite(static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch,
                            1, rowBytes, file.get()) == rowBytes;
    written = std::fflush(file.get()) == 0 && written;
  }
  SDL_UnlockSurface(surface);
  if (written) fs::rename(temp, final, ec);
  if (!written || ec) {
    fs::remove(temp, ec);
    cannotWrite("a picture cannot be written in " + folder_.string());
    return false;
  }
  return true;
}

// Once a run: the least recently used pictures go until the folder is well under its budget;
// files left half-written by a run that stopped go too, once they are clearly old.
void PictureDiskCache::keepUnderBudget() {
  if (pruned_) return;
  pruned_ = true;
  struct Kept {
    fs::file_time_type used;
    std::uintmax_t bytes;
    fs::path path;
  };
  std::vector<Kept> kept;
  std::uintmax_t total = 0;
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e;
    if (!it->is_regular_file(e)) continue;
    const fs::path& path = it->path();
    const auto used = it->last_write_time(e);
    if (e) continue;
    if (path.extension() == ".tmp") {
      if (now - used > std::chrono::hours(1)) fs::remove(path, e);
      continue;
    }
    if (path.extension() != ".px") continue;
    const std::uintmax_t bytes = it->file_size(e);
    if (e) continue;
    kept.push_back({used, bytes, path});
    total += bytes;
  }
  if (total <= kBudgetBytes) return;
  std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; });
  for (const Kept& k : kept) {
    if (total <= kBudgetBytes / 4 * 3) break;
    std::error_code e;
    if (fs::remove(k.path, e)) total -= k.bytes;
  }
}

void PictureDiskCache::cannotWrite(const std::string& why) {
  if (writeReported_ || !log_) return;
  writeReported_ = true;
  log_->info("Pictures are not kept between runs: " + why);
}

}  // namespace fz
