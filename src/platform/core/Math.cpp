/*
 * Parses hex colours and does the parts of the affine maths that are not inline in the header.
 */
#include "platform/core/Math.h"

#include <cctype>

namespace fz {

// Gives -1 for a character that is no hex digit, which parseHexColor turns into nullopt.
static int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<Color> parseHexColor(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  // Seven characters give three rounds, so alpha keeps its 1; nine give four. The pair "80" is 8 *
  // 16 + 0 = 128, about 0.502.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const int hi = hexDigit(text[1 + i * 2]), lo = hexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

Vec2 Affine::turn(float rotationDegrees) {
  const float r = rotationDegrees * kDegToRad;
  return {std::cos(r), std::sin(r)};
}

Affine Affine::trs(Vec3 position, float rotationDegrees, Vec3 scale) {
  return trs(position, turn(rotationDegrees), scale);
}

std::optional<Affine> Affine::inverse() const {
  const float det = a * d - b * c;
  // A map flattened by a zero scale has no inverse, in the plane or along z.
  if (std::fabs(det) < 1e-12f || std::fabs(sz) < 1e-12f) return std::nullopt;
  Affine m;
  m.a = d / det;
  m.b = -b / det;
  m.c = -c / det;
  m.d = a / det;
  // The inverted 2x2 part carries the old offset, so a to d must be set first.
  m.tx = -(m.a * tx + m.c * ty);
  m.ty = -(m.b * tx + m.d * ty);
  m.sz = 1 / sz;
  m.tz = -tz / sz;
  return m;
}

}  // namespace fz
