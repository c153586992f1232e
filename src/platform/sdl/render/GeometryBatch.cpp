/*
 * Collects coloured, textured triangles as vertices and indices, and hands them to SDL when the
 * batch is flushed. Adding shapes also counts the quads and notes any fan, which tells the flush
 * whether the batch is one quad alone. Such a quad is first tried as a rectangle copy and goes out
 * as triangles when that declines. A flush leaves the batch empty, ready to be filled again for
 * another texture.
 */
#include "platform/sdl/render/GeometryBatch.h"

#include <algorithm>
#include <cmath>

namespace fz {

SDL_Color toSdlColor(Color c) {
  // Clamped before scaling, so that a value outside 0..1 cannot wrap round in the byte; 0.5 gives
  // 127.5, which rounds to 128.
  auto byte = [](float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

int GeometryBatch::vertex(SDL_FPoint position, SDL_FPoint uv, SDL_Color color) {
  vertices_.push_back({position, color, uv});
  return static_cast<int>(vertices_.size()) - 1;
}

void GeometryBatch::addQuad(const SDL_FPoint corners[4], SDL_Color color, float u0, float v0,
                            float u1, float v1) {
  const int a = vertex(corners[0], {u0, v0}, color);
  const int b = vertex(corners[1], {u1, v0}, color);
  const int c = vertex(corners[2], {u1, v1}, color);
  const int d = vertex(corners[3], {u0, v1}, color);
  // Both triangles share the diagonal a-c: the first quad of a batch adds 0 1 2 and 0 2 3, the
  // second 4 5 6 and 4 6 7.
  indices_.insert(indices_.end(), {a, b, c, a, c, d});
  ++quads_;
}

void GeometryBatch::addFan(SDL_FPoint centre, SDL_FPoint centreUv,
                           const std::vector<SDL_FPoint>& ring,
                           const std::vector<SDL_FPoint>& ringUv, SDL_Color color) {
  // Fewer than two ring points make no triangle. `ringUv` is read in step with `ring` and must be
  // at least as long. The ring is not closed: its last point is not joined to its first, so four
  // points give three triangles.
  if (ring.size() < 2) return;
  fans_ = true;
  const int middle = vertex(centre, centreUv, color);
  int previous = vertex(ring[0], ringUv[0], color);
  for (size_t i = 1; i < ring.size(); ++i) {
    const int next = vertex(ring[i], ringUv[i], color);
    indices_.insert(indices_.end(), {middle, previous, next});
    previous = next;
  }
}

void GeometryBatch::clear() {
  vertices_.clear();
  indices_.clear();
  quads_ = 0;
  fans_ = false;
}

namespace {

// Only the address counts, as a tag no other object shares; the value is not read.
int opaqueTag;  // the user data of opaque textures points here

}  // namespace

void markOpaque(SDL_Texture* texture) {
  SDL_SetTextureUserData(texture, &opaqueTag);
}

bool markedOpaque(SDL_Texture* texture) {
  return SDL_GetTextureUserData(texture) == &opaqueTag;
}

namespace {

bool same(float a, float b) {
  return std::fabs(a - b) < 1e-3f;
}

// One upright quad (flipped or not) of one colour: copied as a rectangle, which SDL's software
// renderer does many times faster than it fills triangles.
bool copyAsRectangle(SDL_Renderer* renderer, SDL_Texture* texture,
                     const std::vector<SDL_Vertex>& v) {
  const SDL_FPoint a = v[0].position, b = v[1].position, c = v[2].position, d = v[3].position;
  // A turned or skewed quad is left to the triangles, while a mirrored one passes, since only the
  // alignment of its edges is compared.
  if (!same(a.y, b.y) || !same(c.y, d.y) || !same(a.x, d.x) || !same(b.x, c.x)) return false;
  const SDL_Color color = v[0].color;
  for (const SDL_Vertex& corner : v) {
    const SDL_Color k = corner.color;
    if (k.r != color.r || k.g != color.g || k.b != color.b || k.a != color.a) return false;
  }
  const SDL_FRect target{std::min(a.x, b.x), std::min(a.y, d.y), std::fabs(b.x - a.x),
                         std::fabs(d.y - a.y)};
  if (!texture) {
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    return SDL_RenderFillRectF(renderer, &target) == 0;
  }
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  // A source rectangle cannot run backwards, so the texture coordinates are sorted here and their
  // direction is kept for the flip.
  const float u0 = std::min(v[0].tex_coord.x, v[1].tex_coord.x);
  const float u1 = std::max(v[0].tex_coord.x, v[1].tex_coord.x);
  const float t0 = std::min(v[0].tex_coord.y, v[3].tex_coord.y);
  const float t1 = std::max(v[0].tex_coord.y, v[3].tex_coord.y);
  const int x0 = static_cast<int>(std::lround(u0 * static_cast<float>(w)));
  const int y0 = static_cast<int>(std::lround(t0 * static_cast<float>(h)));
  // The width is the difference of two rounded edges, so parts that share an edge meet without a
  // gap: in a texture 100 wide, u 0.25..0.5 takes 25 pixels from x 25.
  const SDL_Rect source{x0, y0, static_cast<int>(std::lround(u1 * static_cast<float>(w))) - x0,
                        static_cast<int>(std::lround(t1 * static_cast<float>(h))) - y0};
  // A part that rounds to no pixels counts as drawn; returning false would send it to the
  // triangles instead.
  if (source.w <= 0 || source.h <= 0) return true;
  // The texture coordinates run the other way where the quad is mirrored.
  int flip = SDL_FLIP_NONE;
  // Only a disagreement between position and texture direction is a mirroring; when both run
  // backwards they cancel out.
  if ((b.x < a.x) != (v[1].tex_coord.x < v[0].tex_coord.x)) flip |= SDL_FLIP_HORIZONTAL;
  if ((d.y < a.y) != (v[3].tex_coord.y < v[0].tex_coord.y)) flip |= SDL_FLIP_VERTICAL;
  // An opaque picture drawn fully opaque replaces what is under it: no blending needed.
  const bool replaces = color.a == 255 && markedOpaque(texture);
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  if (replaces) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  const int done = SDL_RenderCopyExF(renderer, texture, &source, &target, 0, nullptr,
                                     static_cast<SDL_RendererFlip>(flip));
  if (replaces) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Colour and alpha modulation stay with the texture after the copy, so they are put back to
  // neutral for its next use.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  return done == 0;
}

}  // namespace

void GeometryBatch::flush(SDL_Renderer* renderer, SDL_Texture* texture) {
  const bool oneQuad = quads_ == 1 && !fans_;
  // The copy reads exactly the four corners a lone quad leaves in the vertices. It also returns
  // false when SDL refuses the rectangle, and the triangles are then tried.
  if (!indices_.empty() && !(oneQuad && copyAsRectangle(renderer, texture, vertices_)))
    SDL_RenderGeometry(renderer, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
  clear();
}

}  // namespace fz
