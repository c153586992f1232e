/*
 * Collects coloured, textured triangles in a vertex list and an index list and hands them to SDL
 * in one draw call. Everything added since the last flush() is drawn with one texture, so a caller
 * must flush before switching to another; both lists are emptied together because the indices
 * point into the vertices.
 */
#include "platform/sdl/GeometryBatch.h"

#include <algorithm>
#include <cmath>

namespace fz {

SDL_Color toSdlColor(Color c) {
  auto byte = [](float v) {
    // Clamped first, to fit a Uint8: 1.2 becomes 255, and 0.5 gives 127.5, which rounds to 128.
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
  // Both triangles share the diagonal from corner 0 to corner 2, so the corners must go round the
  // quad in order.
  indices_.insert(indices_.end(), {a, b, c, a, c, d});
}

void GeometryBatch::addFan(SDL_FPoint centre, SDL_FPoint centreUv,
                           const std::vector<SDL_FPoint>& ring,
                           const std::vector<SDL_FPoint>& ringUv, SDL_Color color) {
  if (ring.size() < 2) return;
  const int middle = vertex(centre, centreUv, color);
  int previous = vertex(ring[0], ringUv[0], color);
  // A ring of n points gives n - 1 triangles; it closes only if the last point repeats the first.
  for (size_t i = 1; i < ring.size(); ++i) {
    const int next = vertex(ring[i], ringUv[i], color);
    indices_.insert(indices_.end(), {middle, previous, next});
    previous = next;
  }
}

void GeometryBatch::clear() {
  vertices_.clear();
  indices_.clear();
}

void GeometryBatch::flush(SDL_Renderer* renderer, SDL_Texture* texture) {
  if (!indices_.empty())
    SDL_RenderGeometry(renderer, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
  clear();
}

}  // namespace fz
