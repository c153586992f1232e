/*
 * Describes the trigger shapes to scene files and tests points against them. Both tests share one
 * helper that undoes the object's position, rotation and scale, so each compares plain local
 * numbers. If the object's matrix cannot be inverted, no point is inside.
 */
#include "platform/Collider2D.h"

#include <cmath>

#include "platform/ComponentRegistry.h"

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

static bool insideLocal(const Collider2D& c, Vec2 world, Vec2& local) {
  const auto inverse = c.transform().worldMatrix().inverse();
  if (!inverse) return false;
  const Vec3 p = inverse->apply({world.x, world.y, 0});
  // Written only on success; callers must test the result before they read it.
  local = Vec2{p.x, p.y} - c.offset;
  return true;
}

bool BoxCollider2D::containsWorldPoint(Vec2 world) const {
  Vec2 local;
  return insideLocal(*this, world, local) && std::fabs(local.x) <= size.x / 2 &&
         std::fabs(local.y) <= size.y / 2;
}

bool CircleCollider2D::containsWorldPoint(Vec2 world) const {
  // A circle under a non-uniform scale becomes an ellipse; testing in local space keeps that.
  Vec2 local;
  return insideLocal(*this, world, local) &&
         local.x * local.x + local.y * local.y <= radius * radius;
}

}  // namespace fz
