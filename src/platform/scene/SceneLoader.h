#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Engine.h"

namespace fz {

// Builds scenes from content/scenes/<index>-<name>.json and content/prefabs/<name>.json.
// Everything is validated while building; a scene with any problem is not handed to the
// engine, and all its problems are reported together, each naming file, object path and field.
class SceneLoader {
 public:
  explicit SceneLoader(std::filesystem::path contentDir);

  // Extra readability test for a content file (pictures that must decode, say).
  using AssetCheck = std::function<bool(const std::filesystem::path& file, std::string& why)>;
  void setAssetCheck(const std::string& kind, AssetCheck check);

  std::optional<std::filesystem::path> sceneFile(int buildIndex) const;
  SceneLoadResult load(Engine& engine, int buildIndex) const;
  SceneLoadResult loadFile(Engine& engine, const std::filesystem::path& file, int buildIndex) const;
  // Every scene, prefab and content record (particle presets) of the content folder; one line
  // per problem. `alsoCheck`, when given, is handed every scene file's objects as built, problems
  // and all (with its label, "scenes/8-volcano.json"), for the rules of the game above the
  // engine.
  using SceneCheck = std::function<void(const Scene& scene, const std::string& label,
                                        std::vector<std::string>& problems)>;
  std::vector<std::string> checkAll(Engine& engine, const SceneCheck& alsoCheck = {}) const;
  // Reads content/<folder>/<name>.json into `out`, a record type kept in a content folder (a
  // ParticleSettings of particles/, say), and runs its checks; one line per problem.
  template <class T>
  std::vector<std::string> readContentRecord(const std::string& name, T& out) const {
    return readContentRecord(std::type_index(typeid(T)), name, &out);
  }
  std::vector<std::string> readContentRecord(std::type_index type, const std::string& name,
                                             void* object) const;
  // For Engine::setSceneSource.
  SceneSource source() const;

  const std::filesystem::path& contentDir() const { return contentDir_; }

 private:
  friend class SceneBuild;
  // The scene as built, with every problem found; no scene when the file is no scene file.
  SceneLoadResult buildFile(Engine& engine, const std::filesystem::path& file,
                            int buildIndex) const;
  std::filesystem::path contentDir_;
  std::vector<std::pair<std::string, AssetCheck>> assetChecks_;
};

}  // namespace fz
