#include "platform/core/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace fz {

namespace {

// The overlap tests run in double precision: shapes are mapped into each other's frames, and a
// thin ellipse would lose the touching case in float.
struct V {
  double x = 0, y = 0;
};
V operator+(V a, V b) {
  return {a.x + b.x, a.y + b.y};
}
V operator-(V a, V b) {
  return {a.x - b.x, a.y - b.y};
}
V operator*(V a, double s) {
  return {a.x * s, a.y * s};
}
double dot(V a, V b) {
  return a.x * b.x + a.y * b.y;
}
double cross(V a, V b) {
  return a.x * b.y - a.y * b.x;
}
V perpendicular(V a) {
  return {-a.y, a.x};
}
V toV(Vec2 v) {
  return {v.x, v.y};
}

// The frame of a shape: p = centre + axisX * u + axisY * v, and back.
struct Frame {
  V centre, axisX, axisY;
  double det() const { return cross(axisX, axisY); }
  // (u, v) of a world point; the frame is not degenerate here.
  V toLocal(V p) const {
    const V d = p - centre;
    const double k = 1 / det();
    return {cross(d, axisY) * k, cross(axisX, d) * k};
  }
  V vectorToLocal(V w) const {
    const double k = 1 / det();
    return {cross(w, axisY) * k, cross(axisX, w) * k};
  }
  // Another shape's frame expressed in this one's.
  Frame mapped(const Frame& other) const {
    return {toLocal(other.centre), vectorToLocal(other.axisX), vectorToLocal(other.axisY)};
  }
};

Frame frameOf(const WorldShape& s) {
  return {toV(s.centre()), toV(s.axisX()), toV(s.axisY())};
}

// Separating axes: two parallelograms are apart exactly when their shadows on the normal of one
// of the four edge directions are apart.
bool parallelogramsOverlap(const Frame& a, const Frame& b) {
  const V between = b.centre - a.centre;
  for (V axis : {perpendicular(a.axisX), perpendicular(a.axisY), perpendicular(b.axisX),
                 perpendicular(b.axisY)}) {
    const double reachA = std::fabs(dot(a.axisX, axis)) + std::fabs(dot(a.axisY, axis));
    const double reachB = std::fabs(dot(b.axisX, axis)) + std::fabs(dot(b.axisY, axis));
    if (std::fabs(dot(between, axis)) > reachA + reachB) return false;
  }
  return true;
}

double distanceToSegment(V p, V from, V to) {
  const V edge = to - from;
  const double lengthSquared = dot(edge, edge);
  const double t =
      lengthSquared > 0 ? std::clamp(dot(p - from, edge) / lengthSquared, 0.0, 1.0) : 0;
  const V gap = p - (from + edge * t);
  return std::sqrt(dot(gap, gap));
}

// The unit disc at the origin against a parallelogram: the origin lies inside it, or one of its
// edges comes within 1.
bool unitDiscMeetsParallelogram(const Frame& box) {
  const V inside = box.toLocal({0, 0});
  if (std::fabs(inside.x) <= 1 && std::fabs(inside.y) <= 1) return true;
  const V corners[4] = {box.centre + box.axisX + box.axisY, box.centre + box.axisX - box.axisY,
                        box.centre - box.axisX - box.axisY, box.centre - box.axisX + box.axisY};
  for (int i = 0; i < 4; ++i)
    if (distanceToSegment({0, 0}, corners[i], corners[(i + 1) % 4]) <= 1) return true;
  return false;
}

// Distance from (y0, y1), both >= 0, to the ellipse x^2/e0^2 + y^2/e1^2 = 1 with e0 >= e1 > 0,
// for a point outside it (D. Eberly, "Distance from a Point to an Ellipse"): the closest point's
// parameter is the root of a monotone function, found by bisection.
double distanceToEllipseOutside(double e0, double e1, double y0, double y1) {
  if (y1 <= 0) {
    const double numerator = e0 * y0, denominator = e0 * e0 - e1 * e1;
    if (numerator < denominator) {
      const double xOverE0 = numerator / denominator;
      const double x0 = e0 * xOverE0, x1 = e1 * std::sqrt(std::max(0.0, 1 - xOverE0 * xOverE0));
      return std::hypot(x0 - y0, x1);
    }
    return std::fabs(y0 - e0);
  }
  if (y0 <= 0) return std::fabs(y1 - e1);
  const double z0 = y0 / e0, z1 = y1 / e1;
  const double ratio = (e0 / e1) * (e0 / e1);
  const double n0 = ratio * z0;
  double low = z1 - 1, high = std::hypot(n0, z1) - 1, s = low;
  for (int i = 0; i < 200; ++i) {
    s = (low + high) / 2;
    if (s == low || s == high) break;
    const double r0 = n0 / (s + ratio), r1 = z1 / (s + 1);
    const double g = r0 * r0 + r1 * r1 - 1;
    if (g > 0)
      low = s;
    else if (g < 0)
      high = s;
    else
      break;
  }
  const double x0 = ratio * y0 / (s + ratio), x1 = y1 / (s + 1);
  return std::hypot(x0 - y0, x1 - y1);
}

// The unit disc at the origin against an ellipse: the origin lies inside the ellipse, or the
// ellipse comes within 1 of it. The ellipse's semi-axes and their directions come from the
// eigen-decomposition of M M^T, M = [axisX axisY].
bool unitDiscMeetsEllipse(const Frame& ellipse) {
  const V inside = ellipse.toLocal({0, 0});
  if (dot(inside, inside) <= 1) return true;
  const V a = ellipse.axisX, b = ellipse.axisY;
  const double p = a.x * a.x + b.x * b.x, r = a.y * a.y + b.y * b.y, q = a.x * a.y + b.x * b.y;
  const double mean = (p + r) / 2, spread = std::hypot((p - r) / 2, q);
  const double major = std::sqrt(mean + spread), minor = std::sqrt(std::max(0.0, mean - spread));
  const double angle = std::atan2(2 * q, p - r) / 2;
  const double cs = std::cos(angle), sn = std::sin(angle);
  // The origin as seen from the ellipse's centre, along its major and minor axes.
  const V towardOrigin = ellipse.centre * -1;
  const double along = std::fabs(cs * towardOrigin.x + sn * towardOrigin.y);
  const double across = std::fabs(-sn * towardOrigin.x + cs * towardOrigin.y);
  if (minor <= 0) return false;
  // The ellipse holds the disc of its minor radius and lies within that of its major one: most
  // pairs are settled by those two before the exact distance is needed.
  const double apart = std::hypot(along, across);
  if (apart <= 1 + minor) return true;
  if (apart > 1 + major) return false;
  return distanceToEllipseOutside(major, minor, along, across) <= 1;
}

}  // namespace

bool WorldShape::contains(Vec2 world) const {
  if (degenerate()) return false;
  const V local = frameOf(*this).toLocal(toV(world));
  if (kind_ == Kind::Box) return std::fabs(local.x) <= 1 && std::fabs(local.y) <= 1;
  return dot(local, local) <= 1;
}

// Exact for every pair of kinds: box/box by separating axes; otherwise the test runs in the frame
// of an ellipse, where that ellipse is the unit disc and the other shape stays a parallelogram or
// an ellipse.
bool WorldShape::overlaps(const WorldShape& other) const {
  return !degenerate() && !other.degenerate() && overlapsNonDegenerate(other);
}

bool WorldShape::overlapsNonDegenerate(const WorldShape& other) const {
  const Frame a = frameOf(*this), b = frameOf(other);
  if (kind_ == Kind::Box && other.kind_ == Kind::Box) return parallelogramsOverlap(a, b);
  if (kind_ == Kind::Ellipse && other.kind_ == Kind::Box)
    return unitDiscMeetsParallelogram(a.mapped(b));
  if (kind_ == Kind::Box) return unitDiscMeetsParallelogram(b.mapped(a));
  return unitDiscMeetsEllipse(a.mapped(b));
}

}  // namespace fz
