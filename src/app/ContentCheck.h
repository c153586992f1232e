#pragma once
#include <string>
#include <vector>

namespace fz {
class Engine;
class SceneLoader;
}  // namespace fz

namespace fizzy {

// Everything `--check-content` holds a content folder to, one line a problem naming the file and
// the object: every scene, prefab and particle preset with each component type's rules
// (SceneLoader::checkAll), the experiment catalogue against the scenes and the carousel
// (checkCatalogue), what an experiment's scene needs so that the child can pause it and leave it
// (checkExperimentScene), that everything a child presses is fingertip-sized (PressSizeCheck),
// the autoplay scripts against the scenes they play (AutoplayScriptCheck), and the strings
// tables against English and the scenes' texts, each fitting its box in every language
// (StringsCheck).
std::vector<std::string> checkContent(fz::Engine& engine, const fz::SceneLoader& loader);

}  // namespace fizzy
