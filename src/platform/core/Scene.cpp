#include "platform/core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace fz {

Scene::Scene(Engine& engine, int buildIndex, std::string name)
    : engine_(engine), buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() {
  destroyAll();
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  engine_.noteHierarchyChange();
  if (parent) {
    object.transform_.parent_ = parent;
    parent->children_.push_back(&object.transform_);
  } else {
    roots_.push_back(&object.transform_);
  }
  return object;
}

static void visitDepthFirst(Transform& t, const std::function<void(GameObject&)>& visit,
                            bool includeInactive) {
  GameObject& object = t.gameObject();
  if (!includeInactive && !object.activeSelf()) return;
  visit(object);
  for (Transform* child : t.children()) visitDepthFirst(*child, visit, includeInactive);
}

void Scene::forEachObject(const std::function<void(GameObject&)>& visit,
                          bool includeInactive) const {
  for (Transform* root : roots_) visitDepthFirst(*root, visit, includeInactive);
}

// "Tray/Bottle" matches a Bottle whose parent is named Tray (and so on up the path).
static bool matchesPath(const GameObject& object, const std::vector<std::string>& parts) {
  const Transform* t = &object.transform();
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (!t || t->gameObject().name != *it) return false;
    t = t->parent();
  }
  return true;
}

GameObject* Scene::find(const std::string& nameOrPath, bool includeInactive) const {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t slash; (slash = nameOrPath.find('/', start)) != std::string::npos; start = slash + 1)
    parts.push_back(nameOrPath.substr(start, slash - start));
  parts.push_back(nameOrPath.substr(start));
  GameObject* active = nullptr;
  GameObject* inactive = nullptr;
  forEachObject(
      [&](GameObject& object) {
        if (active || object.destroyPending() || !matchesPath(object, parts)) return;
        if (object.activeInHierarchy())
          active = &object;
        else if (!inactive)
          inactive = &object;
      },
      true);
  return active ? active : (includeInactive ? inactive : nullptr);
}

void Scene::makeLive() {
  live_ = true;
  const auto roots = roots_;
  for (Transform* root : roots)
    if (root->gameObject().activeSelf()) root->gameObject().applyActivityChange(true);
}

static void collectSubtree(Transform& t, std::vector<GameObject*>& out) {
  out.push_back(&t.gameObject());
  for (Transform* child : t.children()) collectSubtree(*child, out);
}

// One pass over the scene's objects whatever the subtree's size, so that taking objects out
// stays linear in the scene.
std::vector<std::unique_ptr<GameObject>> Scene::release(GameObject& root) {
  std::vector<GameObject*> subtree;
  collectSubtree(root.transform(), subtree);
  Transform& t = root.transform();
  auto& siblings = t.parent_ ? t.parent_->children_ : roots_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
  t.parent_ = nullptr;
  engine_.noteHierarchyChange();
  const std::unordered_set<GameObject*> leaving(subtree.begin(), subtree.end());
  std::vector<std::unique_ptr<GameObject>> out;
  out.reserve(subtree.size());
  auto kept = objects_.begin();
  for (auto& owned : objects_) {
    if (leaving.count(owned.get()))
      out.push_back(std::move(owned));
    else
      *kept++ = std::move(owned);
  }
  objects_.erase(kept, objects_.end());
  return out;
}

void Scene::adopt(std::vector<std::unique_ptr<GameObject>> objects, GameObject& root) {
  for (auto& object : objects) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
  }
  roots_.push_back(&root.transform());
  engine_.noteHierarchyChange();
}

// The lifecycle's last calls for an object and its descendants: disabled, then destroyed.
void Scene::notifyDestroyed(Transform& root) {
  std::vector<GameObject*> subtree;
  collectSubtree(root, subtree);
  for (GameObject* object : subtree)
    for (auto& c : object->components_) c->notifyDisable();
  for (GameObject* object : subtree)
    for (auto& c : object->components_)
      if (c->awoken_) c->OnDestroy();
}

void Scene::destroyNow(GameObject& root) {
  notifyDestroyed(root.transform());
  auto released = release(root);
  released.clear();
}

// The whole scene at once: every root told in turn, last first, then everything freed together
// (one by one, each root's release would walk the whole scene again). Objects made while the
// scene is torn down are torn down too.
void Scene::destroyAll() {
  while (!roots_.empty()) {
    std::vector<Transform*> roots;
    roots.swap(roots_);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) notifyDestroyed(**it);
  }
  objects_.clear();
  engine_.noteHierarchyChange();
}

}  // namespace fz
