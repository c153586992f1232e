#include "platform/nodes/Collider2D.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"

namespace fz {

FZ_REGISTER(Collider2D) {
  t.field("offset", &Collider2D::offset).field("isTrigger", &Collider2D::isTrigger);
}
FZ_REGISTER(BoxCollider2D) {
  t.base<Collider2D>().field("size", &BoxCollider2D::size);
}
FZ_REGISTER(CircleCollider2D) {
  t.base<Collider2D>().field("radius", &CircleCollider2D::radius);
}

WorldShape Collider2D::worldShape() const {
  return shapeUnder(transform().worldMatrix());
}

WorldShape BoxCollider2D::shapeUnder(const Affine& world) const {
  const Vec2 half{std::fabs(size.x) / 2, std::fabs(size.y) / 2};
  return WorldShape::fromLocal(WorldShape::Kind::Box, world, offset, half);
}

WorldShape CircleCollider2D::shapeUnder(const Affine& world) const {
  const float r = std::fabs(radius);
  return WorldShape::fromLocal(WorldShape::Kind::Ellipse, world, offset, {r, r});
}

}  // namespace fz
