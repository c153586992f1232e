// iconpng SVG SIZE PNG: draws an SVG picture at SIZE x SIZE pixels into a PNG file, with the
// rasteriser the game draws its pictures with, so that the desktop's icons look like the game's.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/render/SvgDocument.h"

namespace {

int fail(const std::string& why) {
  std::fprintf(stderr, "iconpng: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return fail("usage: iconpng SVG SIZE PNG");
  const int size = std::atoi(argv[2]);
  if (size < 1 || size > 4096) return fail(std::string("no size of 1 to 4096: ") + argv[2]);
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) return fail(std::string("cannot read ") + argv[1]);
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  const auto svg = fz::SvgDocument::parse(text.str(), why);
  if (!svg) return fail(std::string(argv[1]) + ": " + why);
  const std::string sized = svg->sized(size, size);
  SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
  SDL_Surface* picture = rw ? IMG_LoadSVG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!picture) return fail(std::string(argv[1]) + ": " + IMG_GetError());
  const bool saved = IMG_SavePNG(picture, argv[3]) == 0;
  SDL_FreeSurface(picture);
  if (!saved) return fail(std::string("cannot write ") + argv[3] + ": " + IMG_GetError());
  return 0;
}
