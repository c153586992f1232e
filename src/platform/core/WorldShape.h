#pragma once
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

 private:
  Kind kind_;
  Vec2 centre_, axisX_, axisY_;
};

}  // namespace fz
