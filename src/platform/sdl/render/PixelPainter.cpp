#include "platform/sdl/render/PixelPainter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace fz {

namespace {

// Spans are painted in two passes of at most this many pixels: one works out what each pixel
// gets, the other mixes it in. The mixing pass is plain byte arithmetic that the compiler turns
// into vector instructions.
constexpr int kChunk = 256;

// A colour as a pixel of the target; the fourth byte (alpha, or unused) gets `a`: fully opaque
// for straight colours, so that an opaque frame stays opaque.
template <bool redLow>
inline std::uint32_t asPixel(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  return redLow ? (r | g << 8 | b << 16 | a << 24) : (b | g << 8 | r << 16 | a << 24);
}

// Straight "over" of one colour onto n pixels, each with its coverage of 256.
void mixColour(std::uint8_t* __restrict bytes, const std::uint16_t* __restrict coverage, int n,
               std::uint32_t pixel) {
  std::uint8_t colour[4];
  std::memcpy(colour, &pixel, 4);  // the pixel's bytes in memory order
  const std::uint16_t c0 = colour[0], c1 = colour[1], c2 = colour[2], c3 = colour[3];
  for (int i = 0; i < n; ++i) {
    const std::uint16_t a = coverage[i], keep = static_cast<std::uint16_t>(256 - a);
    std::uint8_t* p = bytes + 4 * i;
    p[0] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(p[0] * keep + c0 * a) >> 8);
    p[1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(p[1] * keep + c1 * a) >> 8);
    p[2] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(p[2] * keep + c2 * a) >> 8);
    p[3] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(p[3] * keep + c3 * a) >> 8);
  }
}

// Premultiplied "over" of n pixels of colour (four bytes each, in the target's order) whose
// coverage leaves `keep` of 256 of what is under them. No channel of the colour exceeds its
// coverage, so the sum stays within 255.
void mixPremultiplied(std::uint8_t* __restrict bytes, const std::uint8_t* __restrict colour,
                      const std::uint16_t* __restrict keep, int n) {
  for (int i = 0; i < n; ++i) {
    const std::uint16_t k = keep[i];
    std::uint8_t* p = bytes + 4 * i;
    const std::uint8_t* c = colour + 4 * i;
    p[0] = static_cast<std::uint8_t>((p[0] * k >> 8) + c[0]);
    p[1] = static_cast<std::uint8_t>((p[1] * k >> 8) + c[1]);
    p[2] = static_cast<std::uint8_t>((p[2] * k >> 8) + c[2]);
    p[3] = static_cast<std::uint8_t>((p[3] * k >> 8) + c[3]);
  }
}

// 0..255 to 0..256, so that 255 covers fully.
inline std::uint32_t toCoverage(std::uint32_t byte) {
  return byte + (byte >> 7);
}

// The puff's coverage, 1 - smoothstep((r - 0.55) / 0.45) at r of its radius (the cartoon cloud's
// solid middle and soft rim), as a polynomial in the squared distance: no square root or table
// per pixel, so that a row's coverage is worked out in vector instructions. Within 1/2000 of the
// formula everywhere.
constexpr float kPuffSolidSquared = 0.55f * 0.55f;
constexpr float kPuffRim[] = {1.0004226f,  -0.026305f, -5.5471303f, 9.6505932f,
                              -8.7151158f, 4.8078059f, -1.1705217f};

// The rim's polynomial, unclamped: the row's solid middle is filled apart, and callers keep the
// result within 0..1 as whole numbers (a float comparison would keep the compiler from
// vectorising the loop). Just inside the solid middle it stays at 1 to within a level.
inline float puffRim(float dSquaredShare) {
  const float u = (dSquaredShare - kPuffSolidSquared) * (1 / (1 - kPuffSolidSquared));
  const float* c = kPuffRim;
  return (((((c[6] * u + c[5]) * u + c[4]) * u + c[3]) * u + c[2]) * u + c[1]) * u + c[0];
}

// The rows (or columns) of pixel centres within lo..hi, inside the clip's first..last.
bool centresWithin(float lo, float hi, int first, int last, int& from, int& to) {
  if (!(lo <= hi)) return false;  // also refuses NaN
  const float a = std::max(std::ceil(lo - 0.5f), static_cast<float>(first));
  const float b = std::min(std::floor(hi - 0.5f), static_cast<float>(last));
  if (a > b) return false;
  from = static_cast<int>(a);
  to = static_cast<int>(b);
  return true;
}

std::uint8_t* rowBytes(const PixelTarget& target, int y, int x) {
  return reinterpret_cast<std::uint8_t*>(target.pixels +
                                         static_cast<std::ptrdiff_t>(y) * target.pitch + x);
}

// SDL's blended fill of n pixels: each byte kept at `keep` of 255, rounded down, plus the
// colour's premultiplied byte. (x + 1 + (x >> 8)) >> 8 is x / 255 rounded down for every product
// of two bytes (checked for all), in 16-bit arithmetic that the compiler vectorises.
void fillRow(std::uint8_t* __restrict bytes, int n, std::uint16_t keep,
             const std::uint8_t* __restrict add) {
  const std::uint8_t a0 = add[0], a1 = add[1], a2 = add[2], a3 = add[3];
  const auto kept = [keep](std::uint8_t v) {
    const auto x = static_cast<std::uint16_t>(v * keep);
    return static_cast<std::uint8_t>(static_cast<std::uint16_t>(x + 1 + (x >> 8)) >> 8);
  };
  for (int i = 0; i < n; ++i) {
    std::uint8_t* p = bytes + 4 * i;
    p[0] = static_cast<std::uint8_t>(kept(p[0]) + a0);
    p[1] = static_cast<std::uint8_t>(kept(p[1]) + a1);
    p[2] = static_cast<std::uint8_t>(kept(p[2]) + a2);
    p[3] = static_cast<std::uint8_t>(kept(p[3]) + a3);
  }
}

}  // namespace

std::optional<PixelTarget> PixelTarget::of(SDL_Surface* surface, const SDL_Rect& clip) {
  if (!surface || !surface->pixels || SDL_MUSTLOCK(surface) || surface->pitch % 4 != 0)
    return std::nullopt;
  const SDL_PixelFormat* f = surface->format;
  if (f->BytesPerPixel != 4 || f->Gmask != 0x0000FF00u) return std::nullopt;
  PixelTarget t;
  if (f->Rmask == 0x00FF0000u && f->Bmask == 0x000000FFu)
    t.redLow = false;
  else if (f->Rmask == 0x000000FFu && f->Bmask == 0x00FF0000u)
    t.redLow = true;
  else
    return std::nullopt;
  const SDL_Rect whole{0, 0, surface->w, surface->h};
  if (!SDL_IntersectRect(&whole, &clip, &t.clip)) t.clip = {0, 0, 0, 0};
  t.pixels = static_cast<std::uint32_t*>(surface->pixels);
  t.pitch = surface->pitch / 4;
  return t;
}

void paintRound(const PixelTarget& target, SDL_FPoint centre, float radius, RoundShape shape,
                SDL_Color tint) {
  if (tint.a == 0 || !(radius > 0) || !std::isfinite(radius) || target.clip.w <= 0 ||
      target.clip.h <= 0)
    return;
  const std::uint32_t colour = target.redLow ? asPixel<true>(tint.r, tint.g, tint.b, 255)
                                             : asPixel<false>(tint.r, tint.g, tint.b, 255);
  const std::uint32_t strength = toCoverage(tint.a);
  const int lastX = target.clip.x + target.clip.w - 1, lastY = target.clip.y + target.clip.h - 1;
  // Both are fully covered within `full`: the puff's solid middle, the disc less the pixel over
  // which its edge is smoothed. The puff then fades to nothing at its radius.
  const bool disc = shape == RoundShape::Disc;
  const float solid = disc ? radius * 0.94f : radius;
  const float reach = disc ? solid + 0.5f : radius;
  const float full = disc ? std::max(solid - 0.5f, 0.0f) : radius * 0.55f;
  const float reachSquared = reach * reach, fullSquared = full * full;
  const float toShare = 1 / (radius * radius);
  const float cover = static_cast<float>(strength);
  const auto most = static_cast<std::int32_t>(strength);
  std::uint16_t coverage[kChunk];

  // Pixels first..last of row y (dy below the centre), at most kChunk of them.
  auto paintEdge = [&](int y, float dySquared, int first, int last) {
    for (int from = first; from <= last; from += kChunk) {
      const int n = std::min(kChunk, last - from + 1);
      // Each pixel's distance worked out afresh rather than stepped from its neighbour's, so
      // that pixels do not wait for one another.
      const float dx0 = static_cast<float>(from) + 0.5f - centre.x;
      if (!disc) {
        for (int i = 0; i < n; ++i) {
          const float dx = dx0 + static_cast<float>(i);
          auto c =
              static_cast<std::int32_t>(puffRim((dx * dx + dySquared) * toShare) * cover + 0.5f);
          c = c < 0 ? 0 : c;
          c = c > most ? most : c;
          coverage[i] = static_cast<std::uint16_t>(c);
        }
      } else {
        for (int i = 0; i < n; ++i) {
          const float dx = dx0 + static_cast<float>(i);
          const float edge = std::clamp(solid + 0.5f - std::sqrt(dx * dx + dySquared), 0.0f, 1.0f);
          coverage[i] = static_cast<std::uint16_t>(edge * cover + 0.5f);
        }
      }
      mixColour(rowBytes(target, y, from), coverage, n, colour);
    }
  };
  auto paintFull = [&](int y, int first, int last) {
    std::fill_n(coverage, kChunk, static_cast<std::uint16_t>(strength));
    for (int from = first; from <= last; from += kChunk)
      mixColour(rowBytes(target, y, from), coverage, std::min(kChunk, last - from + 1), colour);
  };

  int top = 0, bottom = 0;
  if (!centresWithin(centre.y - reach, centre.y + reach, target.clip.y, lastY, top, bottom)) return;
  for (int y = top; y <= bottom; ++y) {
    const float dy = static_cast<float>(y) + 0.5f - centre.y;
    const float dySquared = dy * dy;
    const float room = reachSquared - dySquared;
    if (room <= 0) continue;
    const float half = std::sqrt(room);
    int left = 0, right = 0;
    if (!centresWithin(centre.x - half, centre.x + half, target.clip.x, lastX, left, right))
      continue;
    // The row's fully covered middle, if it has one.
    int fullLeft = 0, fullRight = -1;
    if (fullSquared > dySquared) {
      const float fullHalf = std::sqrt(fullSquared - dySquared);
      if (!centresWithin(centre.x - fullHalf, centre.x + fullHalf, left, right, fullLeft,
                         fullRight)) {
        fullLeft = 0;
        fullRight = -1;
      }
    }
    if (fullLeft > fullRight) {
      paintEdge(y, dySquared, left, right);
    } else {
      paintEdge(y, dySquared, left, fullLeft - 1);
      paintFull(y, fullLeft, fullRight);
      paintEdge(y, dySquared, fullRight + 1, right);
    }
  }
}

namespace {

// One row of an image spread over the output: nearest texels (as SDL's own triangles sample),
// stepped in 16.16 fixed point across the row, tinted and mixed in.
struct ImageRow {
  const PixelImage* image;
  std::int64_t s, t;             // texel position at the first pixel, 16.16
  std::int64_t ds, dt;           // and its change per pixel
  std::uint32_t tr, tg, tb, ta;  // tint factors of 256 on the premultiplied texels
};

// A texel's alpha alone (0..255).
template <PixelImage::Layout layout>
inline std::uint32_t texelAlpha(const std::uint8_t* at) {
  if constexpr (layout == PixelImage::Layout::PremultipliedRgba) {
    return at[3];
  } else {
    std::uint32_t argb;
    std::memcpy(&argb, at, 4);
    return argb >> 24;
  }
}

// A texel as premultiplied R, G, B and A (0..255 each).
template <PixelImage::Layout layout>
inline void readTexel(const std::uint8_t* at, std::uint32_t& r, std::uint32_t& g, std::uint32_t& b,
                      std::uint32_t& a) {
  if constexpr (layout == PixelImage::Layout::PremultipliedRgba) {
    r = at[0];
    g = at[1];
    b = at[2];
    a = at[3];
  } else {
    std::uint32_t argb;
    std::memcpy(&argb, at, 4);
    a = argb >> 24;
    r = argb >> 16 & 0xFFu;
    g = argb >> 8 & 0xFFu;
    b = argb & 0xFFu;
    if (a == 255) return;  // the solid inside of a picture: nothing to premultiply
    r = premultiplied(r, a);
    g = premultiplied(g, a);
    b = premultiplied(b, a);
  }
}

template <bool redLow, PixelImage::Layout layout, bool tinted>
void paintImageRow(std::uint8_t* bytes, int n, ImageRow row) {
  std::uint32_t colour[kChunk];
  std::uint16_t keep[kChunk];
  const PixelImage& image = *row.image;
  const std::int64_t lastS = image.width - 1, lastT = image.height - 1;
  for (int from = 0; from < n; from += kChunk) {
    const int count = std::min(kChunk, n - from);
    // Only the stretch between the first and the last texel that shows is mixed in: a turned
    // picture's clear margins leave the frame as it is.
    int first = count, last = -1;
    for (int i = 0; i < count; ++i) {
      const std::int64_t sx = std::clamp<std::int64_t>(row.s >> 16, 0, lastS);
      const std::int64_t sy = std::clamp<std::int64_t>(row.t >> 16, 0, lastT);
      row.s += row.ds;
      row.t += row.dt;
      const std::uint8_t* texel = image.rgba + sy * image.stride + sx * 4;
      if (texelAlpha<layout>(texel) == 0) {
        colour[i] = 0;
        keep[i] = 256;
        continue;
      }
      first = std::min(first, i);
      last = i;
      std::uint32_t r, g, b, a;
      readTexel<layout>(texel, r, g, b, a);
      if constexpr (tinted) {
        a = (a * row.ta) >> 8;
        r = (r * row.tr) >> 8;
        g = (g * row.tg) >> 8;
        b = (b * row.tb) >> 8;
      }
      colour[i] = asPixel<redLow>(r, g, b, a);
      keep[i] = static_cast<std::uint16_t>(256 - toCoverage(a));
    }
    if (last >= first)
      mixPremultiplied(bytes + 4 * (from + first),
                       reinterpret_cast<const std::uint8_t*>(colour + first), keep + first,
                       last - first + 1);
  }
}

// The row painter made for the target's channel order, the image's layout and the tint.
void paintRowOf(bool redLow, PixelImage::Layout layout, bool untinted, std::uint8_t* bytes, int n,
                const ImageRow& row) {
  constexpr auto kPremultiplied = PixelImage::Layout::PremultipliedRgba;
  constexpr auto kStraight = PixelImage::Layout::StraightArgb8888;
  const bool premultiplied = layout == kPremultiplied;
  if (untinted) {
    if (premultiplied)
      redLow ? paintImageRow<true, kPremultiplied, false>(bytes, n, row)
             : paintImageRow<false, kPremultiplied, false>(bytes, n, row);
    else
      redLow ? paintImageRow<true, kStraight, false>(bytes, n, row)
             : paintImageRow<false, kStraight, false>(bytes, n, row);
  } else if (premultiplied) {
    redLow ? paintImageRow<true, kPremultiplied, true>(bytes, n, row)
           : paintImageRow<false, kPremultiplied, true>(bytes, n, row);
  } else {
    redLow ? paintImageRow<true, kStraight, true>(bytes, n, row)
           : paintImageRow<false, kStraight, true>(bytes, n, row);
  }
}

}  // namespace

void paintImage(const PixelTarget& target, const SDL_FPoint corners[4], const PixelImage& image,
                SDL_Color tint) {
  if (tint.a == 0 || !image.rgba || image.width <= 0 || image.height <= 0 || image.width > 4096 ||
      image.height > 4096 || target.clip.w <= 0 || target.clip.h <= 0)
    return;
  const SDL_FPoint origin = corners[0];
  const SDL_FPoint across{corners[1].x - origin.x, corners[1].y - origin.y};
  const SDL_FPoint down{corners[3].x - origin.x, corners[3].y - origin.y};
  const float det = across.x * down.y - across.y * down.x;
  if (!std::isfinite(det) || std::fabs(det) < 1e-6f) return;
  // Image coordinates (0..1 both ways) change by these per output pixel.
  const float duDx = down.y / det, duDy = -down.x / det;
  const float dvDx = -across.y / det, dvDy = across.x / det;
  // Beyond this many texels a pixel, the shape is too small to see and the steps would not fit.
  const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
  if (std::fabs(duDx * w) > 4096 || std::fabs(dvDx * h) > 4096) return;

  float minY = origin.y, maxY = origin.y;
  for (const SDL_FPoint p :
       {corners[1], corners[3], SDL_FPoint{corners[1].x + down.x, corners[1].y + down.y}}) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const int lastX = target.clip.x + target.clip.w - 1, lastY = target.clip.y + target.clip.h - 1;
  int top = 0, bottom = 0;
  if (!centresWithin(minY, maxY, target.clip.y, lastY, top, bottom)) return;

  auto factor = [](int channel, int alpha) {
    return static_cast<std::uint32_t>((channel * alpha * 256 + 32512) / 65025);
  };
  ImageRow row{&image,
               0,
               0,
               0,
               0,
               factor(tint.r, tint.a),
               factor(tint.g, tint.a),
               factor(tint.b, tint.a),
               factor(255, tint.a)};
  const bool untinted = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  row.ds = std::llround(duDx * w * 65536);
  row.dt = std::llround(dvDx * h * 65536);

  for (int y = top; y <= bottom; ++y) {
    const float py = static_cast<float>(y) + 0.5f - origin.y;
    // u and v at the row's x = 0 (as an offset from the origin's x).
    const float u0 = -origin.x * duDx + py * duDy, v0 = -origin.x * dvDx + py * dvDy;
    // The pixel centres x + 0.5 where both stay within 0..1.
    float lo = -1e30f, hi = 1e30f;
    bool empty = false;
    auto within = [&](float start, float slope) {
      if (std::fabs(slope) < 1e-12f) {
        if (start < 0 || start > 1) empty = true;
        return;
      }
      float a = -start / slope, b = (1 - start) / slope;
      if (a > b) std::swap(a, b);
      lo = std::max(lo, a);
      hi = std::min(hi, b);
    };
    within(u0, duDx);
    within(v0, dvDx);
    int left = 0, right = 0;
    if (empty || !centresWithin(lo, hi, target.clip.x, lastX, left, right)) continue;
    const float px = static_cast<float>(left) + 0.5f;
    row.s = std::llround(std::clamp((u0 + px * duDx) * w, 0.0f, w) * 65536);
    row.t = std::llround(std::clamp((v0 + px * dvDx) * h, 0.0f, h) * 65536);
    std::uint8_t* bytes = rowBytes(target, y, left);
    const int n = right - left + 1;
    paintRowOf(target.redLow, image.layout, untinted, bytes, n, row);
  }
}

void paintFill(const PixelTarget& target, SDL_Color colour) {
  if (colour.a == 0 || target.clip.w <= 0 || target.clip.h <= 0) return;
  const std::uint32_t a = colour.a;
  const auto keep = static_cast<std::uint16_t>(255 - a);
  const std::uint32_t pixel =
      target.redLow ? asPixel<true>(colour.r * a / 255, colour.g * a / 255, colour.b * a / 255, a)
                    : asPixel<false>(colour.r * a / 255, colour.g * a / 255, colour.b * a / 255, a);
  std::uint8_t add[4];
  std::memcpy(add, &pixel, 4);  // what the colour adds to each byte, in memory order
  for (int y = target.clip.y; y < target.clip.y + target.clip.h; ++y)
    fillRow(rowBytes(target, y, target.clip.x), target.clip.w, keep, add);
}

}  // namespace fz
