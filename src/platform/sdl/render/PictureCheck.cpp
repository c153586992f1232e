/*
 * Tests whether a picture file can be drawn by decoding it once in memory and discarding the
 * result, so no renderer is needed. Each step returns false with the reason in `why`, and the
 * first failure ends the check.
 */
#include "platform/sdl/render/PictureCheck.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/sdl/render/SvgDocument.h"

namespace fz {

bool readWholeFile(const std::filesystem::path& file, std::string& text, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = "cannot be opened";
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // An empty file passes here: inserting no characters sets failbit on `buffer`, not badbit on
  // `in`.
  if (in.bad()) {
    why = "cannot be read";
    return false;
  }
  text = buffer.str();
  return true;
}

namespace {

bool checkSvg(const std::string& text, std::string& why) {
  auto doc = SvgDocument::parse(text, why);
  if (!doc) return false;
  // Rasterising a small copy proves the whole text parses.
  const std::string small = doc->sized(16, 16);
  SDL_RWops* rw = SDL_RWFromConstMem(small.data(), static_cast<int>(small.size()));
  SDL_Surface* surface = rw ? IMG_LoadSVG_RW(rw) : nullptr;
  // IMG_LoadSVG_RW leaves the stream open, unlike IMG_Load_RW with 1 as its second argument, which
  // closes it even on failure.
  if (rw) SDL_RWclose(rw);
  if (!surface) {
    why = std::string("not a drawable SVG picture: ") + IMG_GetError();
    return false;
  }
  SDL_FreeSurface(surface);
  return true;
}

bool checkRaster(const std::string& bytes, std::string& why) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!surface) {
    why = std::string("not a picture SDL_image can decode: ") + IMG_GetError();
    return false;
  }
  SDL_FreeSurface(surface);
  return true;
}

}  // namespace

bool checkPicture(const std::filesystem::path& file, std::string& why) {
  std::string bytes;
  if (!readWholeFile(file, bytes, why)) return false;
  if (bytes.empty()) {
    why = "the file is empty";
    return false;
  }
  // PictureCache::source splits on the same case-sensitive extension, so a file is checked by the
  // kind of decoder that will load it.
  if (file.extension() == ".svg") return checkSvg(bytes, why);
  return checkRaster(bytes, why);
}

}  // namespace fz
