/*
 * Keeps components' enable and disable notifications in step with the activity of the tree above
 * them. setActive notes the old state, flips the flag and hands the old state to
 * hierarchyActivityMayHaveChanged, which walks down the subtree only on a real change in a live
 * scene. addComponent makes the same awake and enable calls for a component that joins an active
 * object.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace fz {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
  return scene_->engine();
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::setActive(bool active) {
  if (active == activeSelf_) return;
  // Read before the flag flips. Under an inactive parent both states are false, so the flag
  // changes and nobody is notified.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  engine().noteHierarchyChange();
  hierarchyActivityMayHaveChanged(was);
}

void GameObject::hierarchyActivityMayHaveChanged(bool wasActiveInHierarchy) {
  const bool now = activeInHierarchy();
  if (now != wasActiveInHierarchy && scene_->live()) applyActivityChange(now);
}

// Every descendant whose own flag is set changes with this object; the others stay inactive.
// This object's own flag is not checked: it is already off when it is being deactivated.
void GameObject::applyActivityChange(bool nowActive) {
  // Goes by index, since a handler may add a component and so move the vector's storage.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (nowActive) {
      c->runAwakeIfNeeded();
      // Waking could switch the object off, so its state is read afresh before enabling.
      if (c->enabled_ && activeInHierarchy() == nowActive) c->notifyEnable();
    } else {
      c->notifyDisable();
    }
  }
  const auto children = transform_.children();  // a handler may reparent while we walk
  for (Transform* child : children)
    if (child->gameObject().activeSelf_) child->gameObject().applyActivityChange(nowActive);
}

std::string GameObject::path() const {
  std::string out = name;
  for (const Transform* p = transform_.parent(); p; p = p->parent())
    out = p->gameObject().name + "/" + out;
  return out;
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  engine().noteHierarchyChange();
  if (scene_->live() && activeInHierarchy()) {
    c.runAwakeIfNeeded();
    if (c.enabled_ && activeInHierarchy()) c.notifyEnable();
  }
  return c;
}

// Erasing the owning pointer destroys the component, so the caller's pointer dangles afterwards.
void GameObject::removeComponent(Component* component) {
  components_.erase(std::remove_if(components_.begin(), components_.end(),
                                   [&](const auto& c) { return c.get() == component; }),
                    components_.end());
  engine().noteHierarchyChange();
}

}  // namespace fz
