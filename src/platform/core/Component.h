#pragma once
#include <string>

#include "platform/core/Handle.h"

namespace fz {

class Collider2D;
class Engine;
class GameObject;
class Transform;

// A behaviour on a scene object. The engine calls, in this order over a component's life:
// Awake (when its object first becomes active), OnEnable (each time it becomes active and
// enabled), Start (once, before its first Update), Update (every frame while active and enabled),
// OnDisable, and OnDestroy (at the end of the frame of its destruction, or at the scene's unload).
class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool destroyPending() const { return destroyPending_; }
  bool started() const { return started_; }

  // The registered type name ("Image", "LoadingScene"); set by the registry's factory.
  const std::string& typeName() const { return typeName_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The engine's own Update does nothing but note that this type has none of its own, so that
  // later frames leave the component out (an override never calls it).
  virtual void Update() { updateIsEmpty_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Pointer, delivered to the object under the pointer at the press (see the pointer system).
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  // Another trigger shape started to overlap one of this object's shapes.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

 protected:
  // Whether the component sits on an object yet (a scene file's component is made first).
  bool onObject() const { return owner_ != nullptr; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class ComponentRegistry;
  friend class SceneLoader;
  friend class Scene;

  void runAwakeIfNeeded();
  void notifyEnable();
  void notifyDisable();

  GameObject* owner_ = nullptr;
  std::string typeName_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;
  bool destroyPending_ = false;
  bool updateIsEmpty_ = false;
};

}  // namespace fz
