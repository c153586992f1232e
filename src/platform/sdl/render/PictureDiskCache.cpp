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
constexpr std::uint32_t kFormatVersion = 2;  // 1 held the raw pixels
constexpr int kLargestSide = 4096;           // as PictureCache rasterises
constexpr const char* kExtension = ".pic";
// The rasterised text's second hash, seeded apart from the first (the file's key).
constexpr std::uint64_t kCheckSeed = 0x84222325cbf29ce4ull;
// Every kept picture is this format, whatever the rasteriser gave (it is what a PNG reads as).
constexpr std::uint32_t kKeptFormat = SDL_PIXELFORMAT_RGBA32;

// What a cache file starts with; the picture follows as a PNG of pngBytes.
struct Header {
  std::array<char, 8> magic;
  std::uint32_t version;
  std::uint32_t width, height;
  std::uint32_t pixelFormat;
  std::uint64_t textLength;
  std::uint64_t textHash, textCheck;  // two hashes of the rasterised text, differently seeded
  std::uint64_t pixelSum;
  std::uint64_t pngBytes;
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

// The surface in the kept format: itself, or a converted copy the caller frees.
SDL_Surface* inKeptFormat(SDL_Surface* surface) {
  return surface->format->format == kKeptFormat ? surface
                                                : SDL_ConvertSurfaceFormat(surface, kKeptFormat, 0);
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

PictureDiskCache::PictureDiskCache(fs::path folder, Log* log, std::uintmax_t budgetBytes)
    : folder_(std::move(folder)), log_(log), budgetBytes_(budgetBytes) {}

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
  return folder_ / (hex(key) + kExtension);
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
      h.height != static_cast<std::uint32_t>(height) || h.pixelFormat != kKeptFormat ||
      h.textLength != source.size() || h.textHash != key ||
      h.textCheck != fnv1a(source, kCheckSeed))
    return nullptr;
  // Exactly the PNG, nothing more; a length past twice the raw pixels is a damaged header.
  if (h.pngBytes == 0 || h.pngBytes > std::uint64_t{8} * width * height + 4096) return nullptr;
  std::string png(h.pngBytes, '\0');
  if (std::fread(png.data(), 1, png.size(), file.get()) != png.size() ||
      std::fgetc(file.get()) != EOF)
    return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  SDL_Surface* read = rw ? IMG_LoadPNG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!read) return nullptr;
  SDL_Surface* surface = read->w == width && read->h == height ? inKeptFormat(read) : nullptr;
  if (surface != read) SDL_FreeSurface(read);
  // And the pixels that were written.
  if (!surface || pixelSum(surface) != h.pixelSum) {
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
  if (!measured_) keepUnderBudget();
  const std::string source = rasterSource(svgText);
  SDL_Surface* rgba = inKeptFormat(surface);
  if (!rgba) return false;
  const fs::path final = fileFor(fnv1a(source));
  const bool written = write(final, source, rgba);
  if (rgba != surface) SDL_FreeSurface(rgba);
  if (!written) {
    cannotWrite("a picture cannot be written in " + folder_.string());
    return false;
  }
  heldBytes_ += fs::file_size(final, ec);
  if (heldBytes_ > budgetBytes_) keepUnderBudget();
  return true;
}

// Written beside the final name and renamed into place, so that a reader (another run of the
// game) never sees half a file. The header is written again once the PNG's length is known.
bool PictureDiskCache::write(const fs::path& final, const std::string& source, SDL_Surface* rgba) {
  Header h{};
  h.magic = kMagic;
  h.version = kFormatVersion;
  h.width = static_cast<std::uint32_t>(rgba->w);
  h.height = static_cast<std::uint32_t>(rgba->h);
  h.pixelFormat = kKeptFormat;
  h.textLength = source.size();
  h.textHash = fnv1a(source);
  h.textCheck = fnv1a(source, kCheckSeed);
  SDL_LockSurface(rgba);
  h.pixelSum = pixelSum(rgba);
  SDL_UnlockSurface(rgba);
  static int counter = 0;
  const fs::path temp = folder_ / (hex(h.textHash) + "." + std::to_string(::getpid()) + "-" +
                                   std::to_string(counter++) + ".tmp");
  bool written = false;
  if (SDL_RWops* rw = SDL_RWFromFile(temp.c_str(), "wb")) {
    written = SDL_RWwrite(rw, &h, sizeof h, 1) == 1 && IMG_SavePNG_RW(rgba, rw, 0) == 0;
    const Sint64 end = SDL_RWtell(rw);
    h.pngBytes =
        end > static_cast<Sint64>(sizeof h) ? static_cast<std::uint64_t>(end) - sizeof h : 0;
    written = written && h.pngBytes > 0 && SDL_RWseek(rw, 0, RW_SEEK_SET) == 0 &&
              SDL_RWwrite(rw, &h, sizeof h, 1) == 1;
    written = SDL_RWclose(rw) == 0 && written;
  }
  std::error_code ec;
  if (written) fs::rename(temp, final, ec);
  if (!written || ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

// At the first store of a run, and whenever the run's own pictures take the folder past its
// budget: the least recently used pictures go until the folder is well under it; files left
// half-written by a run that stopped go too, once they are clearly old, and so do the files of
// an older format.
void PictureDiskCache::keepUnderBudget() {
  measured_ = true;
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
    if (path.extension() == ".px") {  // raw pixels, as kept before
      fs::remove(path, e);
      continue;
    }
    if (path.extension() != kExtension) continue;
    const std::uintmax_t bytes = it->file_size(e);
    if (e) continue;
    kept.push_back({used, bytes, path});
    total += bytes;
  }
  heldBytes_ = total;
  if (total <= budgetBytes_) return;
  std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; });
  for (const Kept& k : kept) {
    if (total <= budgetBytes_ / 4 * 3) break;
    std::error_code e;
    if (fs::remove(k.path, e)) total -= k.bytes;
  }
  heldBytes_ = total;
}

void PictureDiskCache::cannotWrite(const std::string& why) {
  if (writeReported_ || !log_) return;
  writeReported_ = true;
  log_->warning("Pictures are not kept between runs: " + why);
}

}  // namespace fz
