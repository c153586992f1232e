#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/WorldShape.h"

namespace fz {

// A 2D trigger shape. Enabled shapes on active objects raise enter events when they start to
// overlap (TriggerSystem); the pointer presses the top-most object whose shape contains it
// (PointerSystem). A shape may take presses over more than it meets other shapes with: a small
// item's press box (pressSize) grows to a fingertip while its contacts stay as they are. Shapes
// follow their object's full transform: rotation and non-uniform scale
// turn a box into a rotated rectangle and a circle into an ellipse.
class Collider2D : public Component {
 public:
  bool isTrigger = true;
  // The least size, in the object's own units, of the box around the shape's centre that takes
  // the pointer's presses; each side is the shape's own where that is larger. Zero on both sides
  // leaves presses to the shape itself. Contacts with other shapes never use it.
  Vec2 pressSize{0, 0};

  // Where the shape's centre sits on its object, in the object's own units.
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);

  // The shape as its object holds it. The trigger round keeps a copy while the hierarchy stands
  // still, which is why the shape's size and offset change only through their setters.
  virtual LocalShape localShape() const = 0;
  // The shape where it is now in the world.
  WorldShape worldShape() const;
  // Whether a world point lies inside the shape (rotation and scale of the object included).
  bool containsWorldPoint(Vec2 world) const { return worldShape().contains(world); }
  // What takes the pointer's presses, where it is now in the world.
  WorldShape pressShape() const;
  bool takesPressAt(Vec2 world) const { return pressShape().contains(world); }

  // Counts the times the shape was switched on: a contact seen before the shape was last
  // switched off is not the same contact as one seen after it.
  std::uint32_t enableCount() const { return enableCount_; }

  void OnEnable() override { ++enableCount_; }

 protected:
  // A change of size or offset: what keeps a copy of the shape must read it again.
  void noteShapeChange();

 private:
  friend class TriggerSystem;
  Vec2 offset_;
  std::uint32_t enableCount_ = 0;
  std::uint32_t listedAt_ = 0;  // where the trigger system's list of shapes holds this one
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  LocalShape localShape() const override;

 private:
  Vec2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  LocalShape localShape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace fz
