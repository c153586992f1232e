#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/store/KeyValueStore.h"

namespace fz {

Engine::Engine() : persistent_(std::make_unique<Scene>(*this, -1, "DontDestroyOnLoad")) {
  persistent_->makeLive();
  trace_.setClock([this] { return time_.unscaledTime; });
}

Engine::~Engine() {
  endingFrame_ = true;  // destroys asked for by OnDestroy handlers at shutdown need no run
  prepared_ = {};
  unloadCurrentScene();
  for (auto& hook : unloadHooks_) hook(*persistent_);
  persistent_.reset();
  delayed_.clear();
}

// The frame, always in this order:
//   posted calls -> ad overlay -> rating prompt -> pointer handlers -> component updates ->
//   tweens and their completions -> delayed calls -> trigger contacts ->
//   end-of-frame destroys and the pending scene load -> store changes that found the file locked.
// The backend draws after the frame. While the game is suspended only the first three steps
// run. That is decided at the frame's start: when the overlay ends the suspension, the game
// underneath moves again from the next frame on.
void Engine::runFrame(float unscaledSeconds) {
  inFrame_ = true;
  ++time_.frameCount;
  const bool suspended = suspended_;
  if (suspended) {
    time_.unscaledDeltaTime = unscaledSeconds;
    time_.deltaTime = 0;
    time_.unscaledTime += unscaledSeconds;
  } else {
    time_.advance(unscaledSeconds);
  }
  runStage(FrameStage::PostedCalls);
  runStage(FrameStage::AdOverlay);
  runStage(FrameStage::RatingPrompt);
  if (!suspended) {
    runStage(FrameStage::Pointer);
    updateComponents();
    runStage(FrameStage::Tweens);
    delayed_.run(time_.time);
    runStage(FrameStage::Triggers);
  }
  endOfFrame();
  if (prefs_) prefs_->writePending();
  inFrame_ = false;
  input_.beginFrame();
}

void Engine::joinFrame(FrameStage stage, std::function<void()> step) {
  frameSteps_[stage].push_back(std::move(step));
}

void Engine::addSceneUnloadHook(std::function<void(Scene&)> hook) {
  unloadHooks_.push_back(std::move(hook));
}

void Engine::addSceneLoadedHook(std::function<void(Scene&)> hook) {
  loadedHooks_.push_back(std::move(hook));
}

void Engine::runStage(FrameStage stage) {
  auto it = frameSteps_.find(stage);
  if (it == frameSteps_.end()) return;
  for (auto& step : it->second) step();
}

// Start runs for every component that has not started, before any Update of the frame.
// Components made during this walk start in the next frame.
//
// What to visit is walked out again only when the hierarchy has changed since it was last
// listed. While it has not, everything listed is active and enabled, so the checks wait until a
// handler changes something; and once the start pass has run without a change, everything on
// it has started.
void Engine::updateComponents() {
  if (updateListVersion_ != hierarchyVersion_) {
    listUpdatedComponents(startList_, updateList_);
    updateListVersion_ = hierarchyVersion_;
  }
  assert(updateListsMatchWalk());
  const std::uint64_t listed = updateListVersion_;
  for (Component* c : startList_)
    if (!c->started_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    }
  if (hierarchyVersion_ == listed) startList_.clear();
  bool emptyFound = false;
  for (Component* c : updateList_)
    if (c->started_ && (hierarchyVersion_ == listed || c->isActiveAndEnabled())) {
      c->Update();
      emptyFound = emptyFound || c->updateIsEmpty_;
    }
  if (emptyFound && hierarchyVersion_ == listed)
    std::erase_if(updateList_, [](const Component* c) { return c->updateIsEmpty_; });
}

// The enabled components of the active objects, in the order of the hierarchy walk: those that
// have not started, and those not known to have no Update of their own. The lists are kept
// between frames, and the handlers that run over them never touch them.
void Engine::listUpdatedComponents(std::vector<Component*>& starting,
                                   std::vector<Component*>& updating) const {
  starting.clear();
  updating.clear();
  forEachLiveObject(
      [&](GameObject& object) {
        for (auto& c : object.components()) {
          if (!c->enabled() || c->destroyPending()) continue;
          if (!c->started_) starting.push_back(c.get());
          if (!c->updateIsEmpty_) updating.push_back(c.get());
        }
      },
      false);
}

// Kept lists that a fresh walk would not find again mean a change that forgot to move the
// hierarchy version on (checked in debug builds, every frame of every test).
bool Engine::updateListsMatchWalk() const {
  std::vector<Component*> starting, updating;
  listUpdatedComponents(starting, updating);
  return starting == startList_ && updating == updateList_;
}

void Engine::invoke(Component& owner, float delaySeconds, std::function<void()> call) {
  delayed_.add(Handle<Component>(&owner), time_.time + delaySeconds, std::move(call));
}

void Engine::destroy(GameObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  noteHierarchyChange();
  destroyObjects_.emplace_back(&object);
  if (!inFrame_) endOfFrame();
}

void Engine::destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  noteHierarchyChange();
  destroyComponents_.emplace_back(&component);
  if (!inFrame_) endOfFrame();
}

// A destroy or load asked for by a handler that runs in here (OnDestroy, or Awake of the new
// scene) is queued and picked up by these loops, never run in the middle of the walk that called
// the handler.
void Engine::endOfFrame() {
  if (endingFrame_) return;
  endingFrame_ = true;
  destroyPendingNow();
  if (pendingLoad_ >= 0) {
    const int index = pendingLoad_;
    pendingLoad_ = -1;
    performLoad(index);
    // Objects of the new scene destroyed in their Awake go before they ever start or draw.
    destroyPendingNow();
  }
  endingFrame_ = false;
}

void Engine::destroyPendingNow() {
  // Destroying may run OnDestroy handlers that destroy more; keep going until none are left.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& handle : components) {
      Component* c = handle.get();
      if (!c) continue;
      c->notifyDisable();
      if (c->awoken_) c->OnDestroy();
      c->gameObject().removeComponent(c);
    }
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& handle : objects)
      if (GameObject* object = handle.get()) object->scene().destroyNow(*object);
  }
}

void Engine::loadScene(int buildIndex) {
  pendingLoad_ = buildIndex;
  if (!inFrame_) endOfFrame();
}

void Engine::unloadCurrentScene() {
  if (!scene_) return;
  for (auto& hook : unloadHooks_) hook(*scene_);
  scene_.reset();
  input_.held = false;
  noteHierarchyChange();
}

void Engine::prepareScene(int buildIndex) {
  prepared_ = {};
  preparedIndex_ = -1;
  if (!sceneSource_) return;
  prepared_ = sceneSource_(*this, buildIndex);
  preparedIndex_ = buildIndex;
}

void Engine::performLoad(int buildIndex) {
  if (!sceneSource_) {
    log_.error("No scene source is set; cannot load scene " + std::to_string(buildIndex));
    return;
  }
  SceneLoadResult result =
      preparedIndex_ == buildIndex ? std::move(prepared_) : sceneSource_(*this, buildIndex);
  prepared_ = {};
  preparedIndex_ = -1;
  if (result.notFound) {
    log_.error("There is no scene " + std::to_string(buildIndex) + " in the build; staying in " +
               (scene_ ? "scene " + std::to_string(scene_->buildIndex()) : "no scene"));
    return;
  }
  if (!result.scene) {
    fatalErrors_ = result.errors;
    if (fatalErrors_.empty())
      fatalErrors_.push_back("scene " + std::to_string(buildIndex) + " could not be built");
    for (const auto& e : fatalErrors_) log_.error(e);
    return;
  }
  unloadCurrentScene();
  trace_.event("scene load " + std::to_string(buildIndex));
  ++scenesLoaded_;
  scene_ = std::move(result.scene);
  noteHierarchyChange();
  for (auto& hook : loadedHooks_) hook(*scene_);
  scene_->makeLive();
}

void Engine::dontDestroyOnLoad(GameObject& object) {
  Scene& from = object.scene();
  if (&from == persistent_.get()) return;
  if (object.transform().parent()) {
    log_.error("Only a root object can survive scene loads: " + object.path());
    return;
  }
  persistent_->adopt(from.release(object), object);
}

GameObject* Engine::find(const std::string& nameOrPath, bool includeInactive) const {
  if (scene_)
    if (GameObject* found = scene_->find(nameOrPath, false)) return found;
  if (GameObject* found = persistent_->find(nameOrPath, false)) return found;
  if (!includeInactive) return nullptr;
  if (scene_)
    if (GameObject* found = scene_->find(nameOrPath, true)) return found;
  return persistent_->find(nameOrPath, true);
}

void Engine::forEachLiveObject(const std::function<void(GameObject&)>& visit,
                               bool includeInactive) const {
  if (scene_) scene_->forEachObject(visit, includeInactive);
  persistent_->forEachObject(visit, includeInactive);
}

KeyValueStore& Engine::prefs() {
  if (!prefs_) prefs_ = std::make_unique<KeyValueStore>(log_, trace_);
  return *prefs_;
}

void Engine::setPrefs(std::unique_ptr<KeyValueStore> store) {
  prefs_ = std::move(store);
}

}  // namespace fz
