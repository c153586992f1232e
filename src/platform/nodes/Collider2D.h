#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/WorldShape.h"

namespace fz {

// A 2D trigger shape. Enabled shapes on active objects raise enter events when they start to
// overlap (TriggerSystem); the pointer presses the top-most object whose shape contains it
// (PointerSystem). Shapes follow their object's full transform: rotation and non-uniform scale
// turn a box into a rotated rectangle and a circle into an ellipse.
class Collider2D : public Component {
 public:
  Vec2 offset;
  bool isTrigger = true;

  // The shape where it is now in the world.
  WorldShape worldShape() const;
  // The shape under a given world matrix of its object (one worked out once for a whole walk).
  virtual WorldShape shapeUnder(const Affine& world) const = 0;
  // Whether a world point lies inside the shape (rotation and scale of the object included).
  bool containsWorldPoint(Vec2 world) const { return worldShape().contains(world); }

  // Counts the times the shape was switched on: a contact seen before the shape was last
  // switched off is not the same contact as one seen after it.
  std::uint32_t enableCount() const { return enableCount_; }

  void OnEnable() override { ++enableCount_; }

 private:
  friend class TriggerSystem;
  std::uint32_t enableCount_ = 0;
  std::uint32_t listedAt_ = 0;  // where the trigger system's list of shapes holds this one
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  WorldShape shapeUnder(const Affine& world) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  WorldShape shapeUnder(const Affine& world) const override;
};

}  // namespace fz
