#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>

namespace fz {

// Painting straight onto the pixels of the frame that SDL's software renderer draws into. SDL
// fills a tinted or rotated textured triangle pixel by pixel at about 20 ns a pixel, so a sky of
// smoke puffs took most of a frame; these spans cost one to a few nanoseconds a pixel. The frame
// is opaque where they paint (it is cleared to its background and bars first), so "over" needs
// no division and the frame's alpha stays as it is.
struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;        // pixels from one row to the next
  SDL_Rect clip{};      // nothing is painted outside it
  bool redLow = false;  // red in bits 0..7 and blue in 16..23 (else the other way round)

  // The surface's pixels, clipped to `clip` and the surface, if the painter can write them:
  // 32-bit pixels with 8-bit red, green and blue at bits 16, 8 and 0 or 0, 8 and 16 (ARGB8888,
  // XRGB8888, ABGR8888, XBGR8888) that need no locking.
  static std::optional<PixelTarget> of(SDL_Surface* surface, const SDL_Rect& clip);
};

// A straight channel (0..255) times its alpha (0..255), over 255, rounded: the premultiplied
// channel, without a division.
inline std::uint32_t premultiplied(std::uint32_t channel, std::uint32_t alpha) {
  return ((channel * alpha + 128) * 257) >> 16;
}

// A picture that the painter samples: premultiplied R, G, B, A bytes (the particle shapes), or
// the straight-alpha ARGB8888 pixels of a software texture (a sprite's picture).
struct PixelImage {
  enum class Layout { PremultipliedRgba, StraightArgb8888 };
  const std::uint8_t* rgba = nullptr;
  int width = 0, height = 0;
  int stride = 0;  // bytes from one row to the next
  Layout layout = Layout::PremultipliedRgba;
};

// The shapes that look the same however they are turned, painted from their formula.
enum class RoundShape {
  Disc,  // solid out to 0.94 of the radius, with a one-pixel smooth edge
  Puff,  // solid to 0.55 of the radius, then fading smoothly to nothing at the radius
};

// A round shape of `radius` pixels centred at `centre`, in the straight-alpha colour `tint`.
void paintRound(const PixelTarget& target, SDL_FPoint centre, float radius, RoundShape shape,
                SDL_Color tint);

// `image` spread over the parallelogram corners[0..3] (the image's top-left, top-right,
// bottom-right and bottom-left corners; corners[2] is implied by the other three), sampled at the
// nearest texel and multiplied by `tint`, as SDL_RenderGeometry draws a textured quad.
void paintImage(const PixelTarget& target, const SDL_FPoint corners[4], const PixelImage& image,
                SDL_Color tint);

// The whole clip covered by the straight-alpha colour `colour`, with SDL's own arithmetic for a
// blended fill (colour times alpha over 255, plus the frame times 255 minus alpha over 255, each
// rounded down; the frame's alpha blended alike), so that it lands on the very values SDL's fill
// gives, at a fraction of the cost: a panel's dimmed backdrop is most of what its frame draws.
void paintFill(const PixelTarget& target, SDL_Color colour);

}  // namespace fz
