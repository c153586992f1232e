#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fz {

class Engine;
class GameObject;
class Transform;

// The objects of one loaded scene (or of the engine's set of objects that survive loads).
// A scene is built while not live (no lifecycle calls), then made live by the engine.
class Scene {
 public:
  Scene(Engine& engine, int buildIndex, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }
  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }
  bool live() const { return live_; }

  GameObject& createObject(std::string name, Transform* parent = nullptr);
  const std::vector<Transform*>& roots() const { return roots_; }

  // Depth-first in sibling order; the visitor may not add or remove objects.
  void forEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) const;
  // First match of a name ("Bottle") or a path ("Tray/Bottle"); active objects first.
  GameObject* find(const std::string& nameOrPath, bool includeInactive = true) const;

 private:
  friend class Engine;
  friend class Transform;
  void makeLive();
  // Takes an object and its descendants out of this scene; the caller owns them afterwards.
  std::vector<std::unique_ptr<GameObject>> release(GameObject& root);
  void adopt(std::vector<std::unique_ptr<GameObject>> objects, GameObject& root);
  static void notifyDestroyed(Transform& root);
  void destroyNow(GameObject& root);
  void destroyAll();

  Engine& engine_;
  int buildIndex_;
  std::string name_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
};

}  // namespace fz
