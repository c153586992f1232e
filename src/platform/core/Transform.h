#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace fz {

class GameObject;

// Position, rotation (degrees, Euler; about z is what draws) and scale of a scene object, and its
// place in the hierarchy: parent and ordered children.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 localEulerAngles() const { return localEuler_; }
  void setLocalEulerAngles(Vec3 e);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;  // world position
  void setPosition(Vec3 world);
  Vec3 lossyScale() const;             // world scale (product of the chain's scales)
  float worldRotationDegrees() const;  // sum of the chain's z rotations

  Affine localMatrix() const { return Affine::trs(localPosition_, turn_, localScale_); }
  Affine worldMatrix() const;

  Transform* parent() const { return parent_; }
  // Moves this transform under a new parent (nullptr: a root of its scene). With
  // worldPositionStays the world position is kept; otherwise the local values are kept.
  void setParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling() { setSiblingIndex(1 << 30); }
  bool isChildOf(const Transform& ancestor) const;

 private:
  friend class Scene;
  std::vector<Transform*>& siblings();

  GameObject& owner_;
  Vec3 localPosition_;
  Vec3 localEuler_;
  // The cosine and sine of localEuler_.z, worked out when it is set rather than each time a
  // matrix is made (the trigger round makes one per shape per frame).
  Vec2 turn_{1, 0};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace fz
