/*
 * Turns a picture's size and fill into a quad or a fan in a batch. Shapes are worked out in local
 * units around the centre, y up, and each point goes through the affine map last, so a cut turns
 * and scales with the picture. Straight fills shorten the quad and its texture range together; a
 * radial fill walks round the picture's edge.
 */
#include "platform/sdl/render/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fz {

namespace {

SDL_FPoint toPoint(const Affine& m, Vec2 local) {
  const Vec3 p = m.apply({local.x, local.y, 0});
  return {p.x, p.y};
}

// The quad of local x0..x1, y0..y1 (y up) with its part of the texture (v down).
void addPart(GeometryBatch& batch, const Affine& m, Vec2 size, float x0, float x1, float y0,
             float y1, SDL_Color color) {
  const SDL_FPoint corners[4] = {toPoint(m, {x0, y1}), toPoint(m, {x1, y1}), toPoint(m, {x1, y0}),
                                 toPoint(m, {x0, y0})};
  // Local positions become 0..1 across the texture: with a width of 100, x -50..0 gives u 0..0.5.
  // Dividing by the size is why callers turn away a zero width or height first.
  const float u0 = x0 / size.x + 0.5f, u1 = x1 / size.x + 0.5f;
  const float v0 = 0.5f - y1 / size.y, v1 = 0.5f - y0 / size.y;
  batch.addQuad(corners, color, u0, v0, u1, v1);
}

// Turns an axis direction clockwise (y up) by `degrees`.
Vec2 clockwise(Vec2 d, float degrees) {
  const float r = degrees * kDegToRad;
  return {d.x * std::cos(r) + d.y * std::sin(r), -d.x * std::sin(r) + d.y * std::cos(r)};
}

// The point of the square -1..1 where a ray from the centre leaves it.
Vec2 onSquare(Vec2 d) {
  // Scaling the longer component to 1 puts the point on the edge: (0.71, 0.71) becomes the corner
  // (1, 1).
  const float reach = std::max(std::fabs(d.x), std::fabs(d.y));
  return {d.x / reach, d.y / reach};
}

void addRadial(GeometryBatch& batch, const Affine& m, Vec2 size, int origin, float amount,
               SDL_Color color) {
  static const Vec2 starts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  const Vec2 start = starts[std::clamp(origin, 0, 3)];
  const float sweep = amount * 360.0f;
  std::vector<float> angles{0};
  // The square's corners lie 45 degrees off each axis; stopping at them keeps the edges straight.
  for (float corner = 45; corner < sweep; corner += 90) angles.push_back(corner);
  // Half an image from the bottom sweeps 180 degrees with angles 0, 45, 135 and 180: bottom
  // middle, both left corners, top middle.
  angles.push_back(sweep);
  std::vector<SDL_FPoint> ring, ringUv;
  for (float angle : angles) {
    const Vec2 p = onSquare(clockwise(start, angle));
    ring.push_back(toPoint(m, {p.x * size.x / 2, p.y * size.y / 2}));
    ringUv.push_back({0.5f + p.x / 2, 0.5f - p.y / 2});
  }
  batch.addFan(toPoint(m, {0, 0}), {0.5f, 0.5f}, ring, ringUv, color);
}

}  // namespace

void addCentredQuad(GeometryBatch& batch, const Affine& toScreen, Vec2 size, SDL_Color color) {
  if (size.x == 0 || size.y == 0) return;
  addPart(batch, toScreen, size, -size.x / 2, size.x / 2, -size.y / 2, size.y / 2, color);
}

SDL_Point softwareCopySize(const Affine& toScreen, Vec2 size) {
  const SDL_FPoint topLeft = toPoint(toScreen, {-size.x / 2, size.y / 2});
  const SDL_FPoint bottomRight = toPoint(toScreen, {size.x / 2, -size.y / 2});
  // The casts drop the fraction instead of rounding: a width of 99.75 gives 99.
  return {static_cast<int>(bottomRight.x - topLeft.x), static_cast<int>(bottomRight.y - topLeft.y)};
}

bool showsWhole(bool filled, float amount) {
  return !filled || std::clamp(amount, 0.0f, 1.0f) >= 1;
}

void addImageGeometry(GeometryBatch& batch, const Affine& m, Vec2 size, bool filled,
                      FillMethod method, int origin, float amount, SDL_Color color) {
  if (size.x == 0 || size.y == 0) return;
  const float hx = size.x / 2, hy = size.y / 2;
  const float f = std::clamp(amount, 0.0f, 1.0f);
  // Tested before the method, so a full radial image is also one plain quad, not a fan.
  if (showsWhole(filled, amount)) return addPart(batch, m, size, -hx, hx, -hy, hy, color);
  if (f <= 0) return;
  switch (method) {
    case FillMethod::Horizontal:
      // The origin names the edge that stays put: at a width of 100 and a quarter filled, 1 keeps
      // x 25..50 and other values keep -50..-25.
      if (origin == 1) return addPart(batch, m, size, hx - size.x * f, hx, -hy, hy, color);
      return addPart(batch, m, size, -hx, -hx + size.x * f, -hy, hy, color);
    case FillMethod::Vertical:
      if (origin == 1) return addPart(batch, m, size, -hx, hx, hy - size.y * f, hy, color);
      return addPart(batch, m, size, -hx, hx, -hy, -hy + size.y * f, color);
    case FillMethod::Radial360:
      return addRadial(batch, m, size, origin, f, color);
  }
}

}  // namespace fz
