#pragma once
#include <cmath>
#include <optional>
#include <string>

namespace fz {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3 a, Vec3 b) = default;
  Vec2 xy() const { return {x, y}; }
};

inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * t;
}
inline float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

// Colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color clear() { return {1, 1, 1, 0}; }
};

// "#RRGGBB" or "#RRGGBBAA"; nothing for any other text.
std::optional<Color> parseHexColor(const std::string& text);

// A 2D affine map with z carried alongside: world = parent * local. Rotations other than about z
// are kept on transforms but do not change the picture, as in a 2D game.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx; y' = b x + d y + ty
  float tz = 0, sz = 1;

  static Affine trs(Vec3 position, float rotationDegrees, Vec3 scale);
  // The same from the turn's cosine and sine, as `turn` works them out.
  static Affine trs(Vec3 position, Vec2 turn, Vec3 scale);
  // The cosine and sine of a turn of so many degrees.
  static Vec2 turn(float rotationDegrees);
  Affine operator*(const Affine& o) const;
  Vec3 apply(Vec3 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz};
  }
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  std::optional<Affine> inverse() const;
};

// The two below are in the header: the trigger round makes a matrix per object per frame.
inline Affine Affine::trs(Vec3 position, Vec2 turn, Vec3 scale) {
  const float cs = turn.x, sn = turn.y;
  Affine m;
  m.a = cs * scale.x;
  m.b = sn * scale.x;
  m.c = -sn * scale.y;
  m.d = cs * scale.y;
  m.tx = position.x;
  m.ty = position.y;
  m.tz = position.z;
  m.sz = scale.z;
  return m;
}

inline Affine Affine::operator*(const Affine& o) const {
  Affine m;
  m.a = a * o.a + c * o.b;
  m.b = b * o.a + d * o.b;
  m.c = a * o.c + c * o.d;
  m.d = b * o.c + d * o.d;
  m.tx = a * o.tx + c * o.ty + tx;
  m.ty = b * o.tx + d * o.ty + ty;
  m.sz = sz * o.sz;
  m.tz = sz * o.tz + tz;
  return m;
}

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

}  // namespace fz
