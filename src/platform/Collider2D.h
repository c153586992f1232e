#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace fz {

// A 2D trigger shape. Enabled shapes on active objects raise enter events when they start to
// overlap; the pointer presses the top-most object whose shape contains it.
class Collider2D : public Component {
 public:
  Vec2 offset;
  bool isTrigger = true;

  // Whether a world point lies inside the shape (rotation and scale of the object included).
  virtual bool containsWorldPoint(Vec2 world) const = 0;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  bool containsWorldPoint(Vec2 world) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  bool containsWorldPoint(Vec2 world) const override;
};

}  // namespace fz
