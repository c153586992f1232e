#include "platform/sdl/render/ParticleDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/nodes/ParticleSystem.h"
#include "platform/systems/Camera.h"

namespace fz {

namespace {

// The atlas: one column per shape, one row per size.
constexpr std::array<int, 4> kCellSizes{16, 32, 64, 128};
constexpr int kShapeColumns = 4;  // disc, star, bubble, puff
constexpr int kAtlasWidth = 128 * kShapeColumns;
constexpr int kAtlasHeight = 16 + 32 + 64 + 128;
constexpr float kOutline = 0.169f;  // the house's dark outline, #2B2D42, as grey level

struct Rgba {
  float r = 1, g = 1, b = 1, a = 0;
};

// Paints `top` over `bottom` (straight alpha).
Rgba over(Rgba top, Rgba bottom) {
  const float a = top.a + bottom.a * (1 - top.a);
  if (a <= 0) return {};
  auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
  return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a};
}

// Distance-like value of a five-pointed star at (x, y) in -1..1: negative inside.
float starField(float x, float y) {
  const float angle = std::atan2(x, y);
  const float radius = std::hypot(x, y);
  const float sector = 2 * 3.14159265f / 5;
  const float a = std::fmod(angle + 10 * sector + sector / 2, sector) - sector / 2;
  // Outer radius 0.95 at the points, inner 0.42 between them, straight edges in between.
  const float t = std::fabs(a) / (sector / 2);
  const float edge = 1 / ((1 - t) / 0.95f + t / 0.42f);
  return radius - edge;
}

// Each shape's colour at a point of its cell (-1..1 both ways, y up). White parts take the
// particle's colour; dark parts stay dark.
Rgba disc(float x, float y) {
  return std::hypot(x, y) <= 0.94f ? Rgba{1, 1, 1, 1} : Rgba{};
}

Rgba star(float x, float y) {
  const float d = starField(x, y);
  if (d > 0) return {};
  if (d > -0.1f) return {kOutline, kOutline, kOutline, 1};
  return {1, 1, 1, 1};
}

Rgba bubble(float x, float y) {
  const float r = std::hypot(x, y);
  if (r > 0.94f) return {};
  Rgba c{1, 1, 1, 0.28f};
  if (r > 0.76f)
    c = {kOutline, kOutline, kOutline, 0.75f};
  else if (r > 0.62f)
    c = {1, 1, 1, 0.9f};
  if (std::hypot(x + 0.3f, y - 0.32f) < 0.17f) c = over({1, 1, 1, 1}, c);
  return c;
}

Rgba puff(float x, float y) {
  const float r = std::hypot(x, y);
  if (r >= 1) return {};
  // A cartoon cloud: solid in the middle, a soft rim.
  const float t = std::clamp((r - 0.55f) / 0.45f, 0.0f, 1.0f);
  return {1, 1, 1, 1 - t * t * (3 - 2 * t)};
}

using ShapeFunction = std::function<Rgba(float, float)>;

// One cell, 4 x 4 samples a pixel for smooth edges.
void paintCell(SDL_Surface* s, int left, int top, int size, const ShapeFunction& shape) {
  auto* pixels = static_cast<Uint32*>(s->pixels);
  const int pitch = s->pitch / 4;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          const float x = ((static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / 4) /
                           static_cast<float>(size)) *
                              2 -
                          1;
          const float y = 1 - ((static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / 4) /
                               static_cast<float>(size)) *
                                  2;
          const Rgba c = shape(x, y);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      const Uint8 alpha = static_cast<Uint8>(std::lround(a / 16 * 255));
      auto channel = [&](float v) {
        return static_cast<Uint8>(a > 0 ? std::lround(std::clamp(v / a, 0.0f, 1.0f) * 255) : 255);
      };
      pixels[(top + py) * pitch + left + px] =
          SDL_MapRGBA(s->format, channel(r), channel(g), channel(b), alpha);
    }
  }
}

int cellTop(size_t level) {
  int top = 0;
  for (size_t i = 0; i < level; ++i) top += kCellSizes[i];
  return top;
}

int columnOf(ParticleShape shape) {
  switch (shape) {
    case ParticleShape::Disc:
    case ParticleShape::Streak:
      return 0;
    case ParticleShape::Star:
      return 1;
    case ParticleShape::Bubble:
      return 2;
    case ParticleShape::Puff:
      return 3;
  }
  return 0;
}

// The atlas picture, every cell clear; `premultiplied` gets its pixels as premultiplied R, G, B,
// A bytes.
SDL_Texture* makeAtlas(SDL_Renderer* renderer, std::vector<std::uint8_t>& premultiplied) {
  premultiplied.assign(static_cast<size_t>(kAtlasWidth) * kAtlasHeight * 4, 0);
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, kAtlasWidth, kAtlasHeight);
  if (!texture) return nullptr;
  const std::vector<Uint32> clear(static_cast<size_t>(kAtlasWidth) * kAtlasHeight, 0);
  if (SDL_UpdateTexture(texture, nullptr, clear.data(), kAtlasWidth * 4) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

// Paints one shape at one size into the atlas and its premultiplied copy.
bool paintAtlasCell(SDL_Texture* atlas, std::vector<std::uint8_t>& premultiplied, int column,
                    size_t level) {
  static const std::array<ShapeFunction, kShapeColumns> shapes{disc, star, bubble, puff};
  const int size = kCellSizes[level];
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  paintCell(s, 0, 0, size, shapes[static_cast<size_t>(column)]);
  const int left = column * 128, top = cellTop(level);
  for (int y = 0; y < size; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < size; ++x) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
      std::uint8_t* out =
          &premultiplied[(static_cast<size_t>(top + y) * kAtlasWidth + left + x) * 4];
      out[0] = static_cast<std::uint8_t>(fz::premultiplied(r, a));
      out[1] = static_cast<std::uint8_t>(fz::premultiplied(g, a));
      out[2] = static_cast<std::uint8_t>(fz::premultiplied(b, a));
      out[3] = a;
    }
  }
  const SDL_Rect cell{left, top, size, size};
  const bool updated = SDL_UpdateTexture(atlas, &cell, s->pixels, s->pitch) == 0;
  SDL_FreeSurface(s);
  return updated;
}

}  // namespace

ParticleDrawer::ParticleDrawer(SDL_Renderer* renderer) : renderer_(renderer) {}

ParticleDrawer::~ParticleDrawer() {
  if (atlas_) SDL_DestroyTexture(atlas_);
}

void ParticleDrawer::draw(const ParticleSystem& effect, const Camera& camera,
                          const PixelTarget* direct) {
  if (effect.particles().empty()) return;
  // Made clear at the first effect drawn; each shape at each size is painted when a particle
  // first needs it, since painting every one takes a moment.
  if (!atlas_ && !atlasTried_) {
    atlasTried_ = true;
    atlas_ = makeAtlas(renderer_, atlasPixels_);
  }
  if (!atlas_) return;
  const ParticleSettings& settings = effect.activeSettings();
  const float perUnit = camera.pixelsPerWorldUnit();
  for (const auto& p : effect.particles()) {
    const Color color = effect.colorOf(p);
    if (color.a <= 0.002f) continue;
    const float diameter = effect.sizeOf(p) * perUnit;
    if (diameter < 0.5f) continue;
    size_t level = 0;
    while (level + 1 < kCellSizes.size() && static_cast<float>(kCellSizes[level]) < diameter)
      ++level;
    const SDL_Color tint = toSdlColor(color);
    const Vec2 onScreen = camera.worldToScreen(p.position);
    const SDL_FPoint centre{onScreen.x, onScreen.y};
    // Round shapes look the same at any turn: painted from their formula, their quads' corners
    // left out.
    if (direct && (p.shape == ParticleShape::Disc || p.shape == ParticleShape::Puff)) {
      paintRound(*direct, centre, diameter / 2,
                 p.shape == ParticleShape::Disc ? RoundShape::Disc : RoundShape::Puff, tint);
      continue;
    }
    const int cell = kCellSizes[level];
    const int column = columnOf(p.shape);
    auto& painted = painted_[static_cast<size_t>(column) * kCellSizes.size() + level];
    if (!painted) {
      static_assert(sizeof(painted_) == kShapeColumns * kCellSizes.size());
      painted = true;
      paintAtlasCell(atlas_, atlasPixels_, column, level);
    }
    const float u0 = static_cast<float>(column * 128) / kAtlasWidth;
    const float v0 = static_cast<float>(cellTop(level)) / kAtlasHeight;
    const float u1 = u0 + static_cast<float>(cell) / kAtlasWidth;
    const float v1 = v0 + static_cast<float>(cell) / kAtlasHeight;

    // Half extents along the particle's own axes, in screen pixels (y down).
    float alongX = std::cos(-p.rotation * kDegToRad), alongY = std::sin(-p.rotation * kDegToRad);
    float halfLength = diameter / 2, halfWidth = diameter / 2;
    if (p.shape == ParticleShape::Streak) {
      const float speed = std::hypot(p.velocity.x, p.velocity.y) * perUnit;
      if (speed > 1e-3f) {
        alongX = p.velocity.x * perUnit / speed;
        alongY = -p.velocity.y * perUnit / speed;
      }
      halfLength += speed * settings.stretch / 2;
    }
    const SDL_FPoint ax{alongX * halfLength, alongY * halfLength};
    const SDL_FPoint ay{-alongY * halfWidth, alongX * halfWidth};
    const SDL_FPoint corners[4] = {{centre.x - ax.x - ay.x, centre.y - ax.y - ay.y},
                                   {centre.x + ax.x - ay.x, centre.y + ax.y - ay.y},
                                   {centre.x + ax.x + ay.x, centre.y + ax.y + ay.y},
                                   {centre.x - ax.x + ay.x, centre.y - ax.y + ay.y}};
    if (direct) {
      const PixelImage image{&atlasPixels_[(static_cast<size_t>(cellTop(level)) * kAtlasWidth +
                                            static_cast<size_t>(column) * 128) *
                                           4],
                             cell, cell, kAtlasWidth * 4};
      paintImage(*direct, corners, image, tint);
    } else {
      batch_.addQuad(corners, tint, u0, v0, u1, v1);
    }
  }
  if (!batch_.empty()) batch_.flush(renderer_, atlas_);
}

}  // namespace fz
