#pragma once
#include <cmath>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

// Small arithmetic shared by the two tween libraries.
namespace fz::tweenmath {

// The axes of `value` named by `axes` (TweenAxes bits), over `current` for the others.
inline Vec3 withAxes(Vec3 current, Vec3 value, unsigned axes) {
  if (axes & kAxisX) current.x = value.x;
  if (axes & kAxisY) current.y = value.y;
  if (axes & kAxisZ) current.z = value.z;
  return current;
}

// std::lerp lands exactly on b at 1 and on a at 0, so a tween's end value is exact.
inline Vec3 blend(Vec3 a, Vec3 b, float progress) {
  return {std::lerp(a.x, b.x, progress), std::lerp(a.y, b.y, progress),
          std::lerp(a.z, b.z, progress)};
}

// An angle equal to `from` (mod 360) within half a turn of `to`, so that turning to `to` takes
// the shorter way round and still ends on `to` exactly.
inline float nearTurn(float from, float to) {
  if (std::fabs(to - from) <= 180.0f) return from;
  return to - std::remainder(to - from, 360.0f);
}

inline Vec3 nearTurn(Vec3 from, Vec3 to) {
  return {nearTurn(from.x, to.x), nearTurn(from.y, to.y), nearTurn(from.z, to.z)};
}

}  // namespace fz::tweenmath
