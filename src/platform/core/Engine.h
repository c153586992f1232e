#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/DelayedCalls.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/GameTime.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/StringTable.h"
#include "platform/core/Trace.h"

namespace fz {

class KeyValueStore;

// The steps of a frame that the engine's systems fill, in the order they run (Engine::runFrame
// has the whole frame). Each system joins the frame at a step of its own, from its constructor
// (the engine makes a system at its first service<T>()), so the order never depends on which
// system was made first:
//   PostedCalls   calls posted from other threads (MainThreadQueue)
//   AdOverlay     a full-screen advertisement and the ad SDK's timers (MobileAds)
//   RatingPrompt  the rating pop-up over the game (RatingPrompt)
//   Pointer       press, drag and release (PointerSystem)
//   Tweens        the running tweens and their completions (Tweens)
//   Triggers      trigger contacts (TriggerSystem)
// The first three run also while the game is suspended (a full-screen advertisement is up).
// Tests and benchmarks may join a step too, to watch it: joiners of one step run in the order
// they joined.
enum class FrameStage { PostedCalls, AdOverlay, RatingPrompt, Pointer, Tweens, Triggers };

// What a scene source answers for a build index.
struct SceneLoadResult {
  std::unique_ptr<Scene> scene;     // set when the scene was built without errors
  std::vector<std::string> errors;  // every problem found, each naming file, object and field
  bool notFound = false;            // no scene of the build has this index
};
using SceneSource = std::function<SceneLoadResult(Engine&, int buildIndex)>;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- one frame --------------------------------------------------------------------------
  void runFrame(float unscaledSeconds);
  // How a system joins the frame: `step` runs at `stage` of every frame from now on.
  void joinFrame(FrameStage stage, std::function<void()> step);
  // While suspended only the posted calls, the ad overlay and the rating prompt run: the game
  // underneath stands still (no updates, tweens, delayed calls, contacts; scaled time does not
  // move).
  void setSuspended(bool suspended) { suspended_ = suspended; }
  bool suspended() const { return suspended_; }
  // Called just before a scene's objects are destroyed by a load (and at shutdown).
  void addSceneUnloadHook(std::function<void(Scene&)> hook);
  void addSceneLoadedHook(std::function<void(Scene&)> hook);

  // --- scenes -----------------------------------------------------------------------------
  void setSceneSource(SceneSource source) { sceneSource_ = std::move(source); }
  // Loads the scene at the end of the current frame (at once when no frame is running).
  void loadScene(int buildIndex);
  bool loadPending() const { return pendingLoad_ >= 0; }
  Scene* currentScene() const { return scene_.get(); }
  Scene& persistentScene() { return *persistent_; }
  int currentSceneIndex() const { return scene_ ? scene_->buildIndex() : -1; }
  // Scenes loaded so far: moves on with every load, the same index again too.
  std::uint64_t scenesLoaded() const { return scenesLoaded_; }
  // Builds a scene now (read, checked, its objects made but not started), so that a later load
  // of that index only starts it: the loading scene's seconds build the next scene. A load of
  // another index, or another preparation, drops it. A scene that cannot be built is reported
  // when it is loaded, as without preparation.
  void prepareScene(int buildIndex);
  // The scene prepared and not yet loaded, or nullptr.
  const Scene* preparedScene() const { return prepared_.scene.get(); }
  // A scene that could not be built stops the game: this holds why.
  const std::vector<std::string>& fatalErrors() const { return fatalErrors_; }
  bool stopped() const { return !fatalErrors_.empty() || device_.quitRequested(); }

  // Moves a root object (and its children) into the set that survives scene loads.
  void dontDestroyOnLoad(GameObject& object);
  // Destroys at the end of the frame; handles read empty from then on.
  void destroy(GameObject& object);
  void destroy(Component& component);
  // Whether something asked to be destroyed may still be in the scene: a destroy waits for the
  // frame's end, or the frame's end (or shutdown) is destroying right now. When false, no object
  // or component is destroyPending().
  bool destroysPending() const {
    return endingFrame_ || !destroyObjects_.empty() || !destroyComponents_.empty();
  }

  // First component of a type on an active object, current scene first, then survivors.
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
  // An object by name or path in the current scene, then among survivors.
  GameObject* find(const std::string& nameOrPath, bool includeInactive = true) const;
  void forEachLiveObject(const std::function<void(GameObject&)>& visit,
                         bool includeInactive = false) const;

  // Moves on whenever what a walk of the live objects finds may have changed: an object made,
  // destroyed (or asked to be), switched on or off or moved in the hierarchy, a component added,
  // removed, enabled or disabled, a trigger shape resized or moved on its object, a scene loaded
  // or unloaded. While it stands still, a list of what the frame visits (the updates, the trigger
  // shapes and their sizes) may be kept from the last walk.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  void noteHierarchyChange() { ++hierarchyVersion_; }

  // --- time and delayed calls -------------------------------------------------------------
  GameTime& time() { return time_; }
  const GameTime& time() const { return time_; }
  void invoke(Component& owner, float delaySeconds, std::function<void()> call);
  DelayedCalls& delayedCalls() { return delayed_; }

  // --- services -----------------------------------------------------------------------------
  Trace& trace() { return trace_; }
  const Trace& trace() const { return trace_; }
  Log& log() { return log_; }
  Device& device() { return device_; }
  InputState& input() { return input_; }
  std::mt19937& random() { return random_; }
  unsigned seed() const { return seed_; }
  void setSeed(unsigned seed) {
    seed_ = seed;
    random_.seed(seed);
  }
  KeyValueStore& prefs();
  void setPrefs(std::unique_ptr<KeyValueStore> store);
  std::filesystem::path contentDir() const { return contentDir_; }
  void setContentDir(std::filesystem::path dir) {
    contentDir_ = std::move(dir);
    strings_.setFolder(contentDir_ / "strings");
  }
  // Every text the player reads, in the language in use.
  StringTable& strings() { return strings_; }
  bool headless() const { return headless_; }
  void setHeadless(bool headless) { headless_ = headless; }
  // Nobody at the controls: a script or the autoplay drives the game, so whatever waits for a
  // person (a full-screen ad's close button) goes on by itself. Headless runs are unattended.
  bool unattended() const { return headless_ || scripted_; }
  void setScripted(bool scripted) { scripted_ = scripted; }

  // One instance per type per engine, made on first use with T(Engine&).
  template <class T>
  T& service();
  template <class T>
  T* findService() const;

 private:
  void runStage(FrameStage stage);
  void updateComponents();
  void listUpdatedComponents(std::vector<Component*>& starting,
                             std::vector<Component*>& updating) const;
  bool updateListsMatchWalk() const;
  void endOfFrame();
  void destroyPendingNow();
  void performLoad(int buildIndex);
  void unloadCurrentScene();

  Trace trace_;
  Log log_{trace_};
  Device device_{trace_};
  GameTime time_;
  InputState input_;
  DelayedCalls delayed_;
  std::mt19937 random_;
  unsigned seed_ = 1;
  std::unique_ptr<KeyValueStore> prefs_;
  std::filesystem::path contentDir_;
  StringTable strings_{log_};
  bool headless_ = false;
  bool scripted_ = false;

  SceneSource sceneSource_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> scene_;
  int pendingLoad_ = -1;
  bool inFrame_ = false;
  bool endingFrame_ = false;  // inside endOfFrame (or shutting down): destroys and loads queue
  bool suspended_ = false;
  std::vector<std::string> fatalErrors_;
  std::vector<Handle<GameObject>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  std::uint64_t hierarchyVersion_ = 0;
  // What updateComponents visits, as of updateListVersion_: the components still to start and
  // those with an Update of their own.
  std::vector<Component*> startList_;
  std::vector<Component*> updateList_;
  std::uint64_t updateListVersion_ = ~std::uint64_t{0};

  std::map<FrameStage, std::vector<std::function<void()>>> frameSteps_;
  std::vector<std::function<void(Scene&)>> unloadHooks_;
  std::vector<std::function<void(Scene&)>> loadedHooks_;
  std::map<std::type_index, std::shared_ptr<void>> services_;
  std::uint64_t scenesLoaded_ = 0;
  SceneLoadResult prepared_;  // built ahead for the load of preparedIndex_
  int preparedIndex_ = -1;
};

template <class T>
std::vector<T*> Engine::findObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  // Without includeInactive the walk skips inactive objects and everything under them.
  forEachLiveObject(
      [&](GameObject& object) {
        for (T* c : object.getComponents<T>()) out.push_back(c);
      },
      includeInactive);
  return out;
}

template <class T>
T* Engine::findObjectOfType(bool includeInactive) const {
  auto all = findObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

template <class T>
T& Engine::service() {
  auto& slot = services_[std::type_index(typeid(T))];
  if (!slot) slot = std::make_shared<T>(*this);
  return *static_cast<T*>(slot.get());
}

template <class T>
T* Engine::findService() const {
  auto it = services_.find(std::type_index(typeid(T)));
  return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
}

}  // namespace fz
