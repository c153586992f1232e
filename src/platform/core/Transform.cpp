/*
 * Works out world values by walking up the parent chain on each call, so nothing needs refreshing
 * when an ancestor moves. Changes of parent or order edit the list that holds this transform,
 * either the parent's children or the scene's roots, and tell the engine that the hierarchy
 * changed. World rotation and scale are plain sums and products along the chain, separate from the
 * matrix.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace fz {

void Transform::setLocalEulerAngles(Vec3 e) {
  localEuler_ = e;
  turn_ = Affine::turn(e.z);
}

Affine Transform::worldMatrix() const {
  return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

Vec3 Transform::position() const {
  return parent_ ? parent_->worldMatrix().apply(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
  if (!parent_) {
    localPosition_ = world;
    return;
  }
  // A parent matrix that yields no inverse leaves the local position as it was.
  if (auto inverse = parent_->worldMatrix().inverse()) localPosition_ = inverse->apply(world);
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) {
    s.x *= p->localScale_.x;
    s.y *= p->localScale_.y;
    s.z *= p->localScale_.z;
  }
  return s;
}

float Transform::worldRotationDegrees() const {
  float r = localEuler_.z;
  for (Transform* p = parent_; p; p = p->parent_) r += p->localEuler_.z;
  return r;
}

std::vector<Transform*>& Transform::siblings() {
  return parent_ ? parent_->children_ : owner_.scene().roots_;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  // A transform cannot go under itself or a descendant, since that loop would keep the walks up
  // the chain from ending.
  if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
  // The world values and the activity are taken now because they depend on the old parent.
  const Vec3 world = position();
  const float worldRotation = worldRotationDegrees();
  const Vec3 worldScale = lossyScale();
  const bool wasActive = owner_.activeInHierarchy();
  auto& oldList = siblings();
  oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
  parent_ = parent;
  siblings().push_back(this);
  owner_.engine().noteHierarchyChange();
  if (worldPositionStays) {
    setPosition(world);
    const float parentRotation = parent_ ? parent_->worldRotationDegrees() : 0.0f;
    setLocalEulerAngles({localEuler_.x, localEuler_.y, worldRotation - parentRotation});
    if (parent_) {
      const Vec3 ps = parent_->lossyScale();
      // A zero parent scale leaves the world value as the local one; otherwise world 2 under
      // parent 4 gives 0.5.
      auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
      localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                     safeDiv(worldScale.z, ps.z)};
    } else {
      localScale_ = worldScale;
    }
  }
  owner_.hierarchyActivityMayHaveChanged(wasActive);
}

Transform* Transform::child(int index) const {
  return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

int Transform::siblingIndex() const {
  auto& list = const_cast<Transform*>(this)->siblings();
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::setSiblingIndex(int index) {
  auto& list = siblings();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // The index counts places after this one is taken out: moving A to 1 in A, B, C gives B, A, C.
  const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + clamped, this);
  owner_.engine().noteHierarchyChange();
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

}  // namespace fz
