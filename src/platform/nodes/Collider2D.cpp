/*
 * Turns box and circle colliders into world shapes for contacts and for presses. Each subclass
 * gives its shape in the object's own units, and the base class places it with the object's world
 * matrix. The setters report every change, because a copy of the shape may be held elsewhere.
 */
#include "platform/nodes/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"

namespace fz {

FZ_REGISTER(Collider2D) {
  // Registered with its setter, since a plain write to the field would skip noteShapeChange.
  t.field("offset", &Collider2D::offset, &Collider2D::setOffset)
      .field("isTrigger", &Collider2D::isTrigger)
      .field("pressSize", &Collider2D::pressSize);
}
FZ_REGISTER(BoxCollider2D) {
  t.base<Collider2D>().field("size", &BoxCollider2D::size, &BoxCollider2D::setSize);
}
FZ_REGISTER(CircleCollider2D) {
  t.base<Collider2D>().field("radius", &CircleCollider2D::radius, &CircleCollider2D::setRadius,
                             fz::extent);
}

void Collider2D::setOffset(Vec2 offset) {
  offset_ = offset;
  noteShapeChange();
}

// The trigger round lists its shapes again at the next change of the hierarchy; a shape that
// changes size is one (rare: scenes set their shapes once, as they load).
void Collider2D::noteShapeChange() {
  // The engine is asked for only once the shape is on an object, so the setters can be used before
  // that.
  if (onObject()) engine().noteHierarchyChange();
}

WorldShape Collider2D::worldShape() const {
  return localShape().under(transform().worldMatrix());
}

WorldShape Collider2D::pressShape() const {
  const LocalShape shape = localShape();
  if (pressSize.x == 0 && pressSize.y == 0) return worldShape();
  // A circle of radius 0.2 with a pressSize of 1 by 0.3 gets half sides 0.5 and 0.2: the press box
  // widens but never gets smaller than the shape.
  const Vec2 half{std::max(shape.half.x, std::fabs(pressSize.x) / 2),
                  std::max(shape.half.y, std::fabs(pressSize.y) / 2)};
  return LocalShape{WorldShape::Kind::Box, shape.centre, half}.under(transform().worldMatrix());
}

void BoxCollider2D::setSize(Vec2 size) {
  size_ = size;
  noteShapeChange();
}

LocalShape BoxCollider2D::localShape() const {
  return {WorldShape::Kind::Box, offset(), {std::fabs(size_.x) / 2, std::fabs(size_.y) / 2}};
}

void CircleCollider2D::setRadius(float radius) {
  radius_ = radius;
  noteShapeChange();
}

LocalShape CircleCollider2D::localShape() const {
  const float r = std::fabs(radius_);
  return {WorldShape::Kind::Ellipse, offset(), {r, r}};
}

}  // namespace fz
