#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace fz {

class Component;
class Engine;
class Scene;

// A named node of a scene: an own active flag, a transform and components. Objects are made by
// their scene (Scene::createObject) and owned by it; keep Handle<GameObject> beyond one call.
class GameObject : public Tracked {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  Engine& engine() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Runs the enable/disable notifications of every component whose activity changes.
  void setActive(bool active);

  // Path from the root, "Canvas/Panel/Play", for messages.
  std::string path() const;

  template <class T, class... Args>
  T& addComponent(Args&&... args);
  Component& addComponent(std::unique_ptr<Component> component);

  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  // This object and its descendants, depth-first; inactive ones only with includeInactive.
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Engine-internal: keeps components' notifications in step with hierarchy changes.
  void hierarchyActivityMayHaveChanged(bool wasActiveInHierarchy);
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class Scene;
  friend class Engine;
  void applyActivityChange(bool nowActive);
  void removeComponent(Component* component);

  Scene* scene_;
  Transform transform_{*this};
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace fz

#include "platform/core/Component.h"

namespace fz {

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
  return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::getComponent() const {
  for (const auto& c : components_)
    if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyPending()) return typed;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyPending())
      out.push_back(typed);
  return out;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* c : getComponents<T>()) out.push_back(c);
  for (Transform* child : transform_.children()) {
    auto more = child->gameObject().getComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  auto all = getComponentsInChildren<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

}  // namespace fz
