#pragma once
#include <cmath>

#include "platform/core/Math.h"

namespace fz {

// An axis-aligned box in world units, for the broad phase of contact finding.
struct WorldBounds {
  Vec2 min, max;
  bool overlaps(const WorldBounds& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

// A trigger shape placed in the world: the image of the unit square [-1, 1]^2 (a box) or of the
// unit disc (a circle) under centre + axisX * u + axisY * v. Under the object's full transform a
// box becomes a parallelogram (a rotated rectangle when the scales along the chain agree with
// the rotations) and a circle an ellipse; both stay exact in this form, shear included.
class WorldShape {
 public:
  enum class Kind { Box, Ellipse };

  WorldShape(Kind kind, Vec2 centre, Vec2 axisX, Vec2 axisY)
      : kind_(kind), centre_(centre), axisX_(axisX), axisY_(axisY) {}
  // A box of half-size `halfSize`, or an ellipse of radii `halfSize`, around `localCentre` in an
  // object's own units, placed by the object's world matrix.
  static WorldShape fromLocal(Kind kind, const Affine& world, Vec2 localCentre, Vec2 halfSize);

  Kind kind() const { return kind_; }
  Vec2 centre() const { return centre_; }
  Vec2 axisX() const { return axisX_; }
  Vec2 axisY() const { return axisY_; }

  // A shape squashed to a line or a point (zero size or zero scale) touches nothing.
  bool degenerate() const;
  WorldBounds bounds() const;
  bool contains(Vec2 world) const;
  bool overlaps(const WorldShape& other) const;
  // The same for two shapes already known not to be degenerate (the trigger system checks each
  // shape once a round, not once for each of its pairs).
  bool overlapsNonDegenerate(const WorldShape& other) const;

 private:
  Kind kind_;
  Vec2 centre_, axisX_, axisY_;
};

// A shape as its object holds it: a box of half-size `half` or an ellipse of radii `half`
// around `centre`, in the object's own units.
struct LocalShape {
  WorldShape::Kind kind;
  Vec2 centre, half;

  // Placed by the object's world matrix.
  WorldShape under(const Affine& world) const {
    return WorldShape::fromLocal(kind, world, centre, half);
  }
};

// Placing, the flatness check and the bounds are here in the header: the trigger round runs each
// once per shape per frame.
inline WorldShape WorldShape::fromLocal(Kind kind, const Affine& world, Vec2 localCentre,
                                        Vec2 halfSize) {
  const Vec3 centre = world.apply({localCentre.x, localCentre.y, 0});
  return WorldShape(kind, {centre.x, centre.y}, world.applyVector({halfSize.x, 0}),
                    world.applyVector({0, halfSize.y}));
}

inline bool WorldShape::degenerate() const {
  const double area = double{axisX_.x} * axisY_.y - double{axisX_.y} * axisY_.x;
  return !(std::fabs(area) > 1e-12);
}

inline WorldBounds WorldShape::bounds() const {
  Vec2 reach;
  if (kind_ == Kind::Box) {
    reach = {std::fabs(axisX_.x) + std::fabs(axisY_.x), std::fabs(axisX_.y) + std::fabs(axisY_.y)};
  } else {
    // The length worked out in double and rounded once (the squares of floats are exact there):
    // hypotf's answer without the cost of its call.
    const auto length = [](double x, double y) {
      return static_cast<float>(std::sqrt(x * x + y * y));
    };
    reach = {length(axisX_.x, axisY_.x), length(axisX_.y, axisY_.y)};
  }
  return {centre_ - reach, centre_ + reach};
}

}  // namespace fz
