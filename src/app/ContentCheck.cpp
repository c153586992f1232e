/*
 * Gathers the findings of several content checks into one list of problems. The catalogue, the
 * autoplay scripts and the strings tables are read first, since the callback given to the loader
 * holds each scene against them. What goes wrong in that reading waits in lists of its own and
 * joins the result after the scenes' problems.
 */
#include "app/ContentCheck.h"

#include "app/AutoplayScriptCheck.h"
#include "app/StringsCheck.h"
#include "flow/CatalogueCheck.h"
#include "flow/ExperimentCatalogue.h"
#include "interaction/Drag.h"
#include "interaction/ExperimentSceneCheck.h"
#include "platform/core/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/systems/PressSizeCheck.h"

namespace fizzy {

std::vector<std::string> checkContent(fz::Engine& engine, const fz::SceneLoader& loader) {
  std::vector<std::string> catalogueProblems;
  const ExperimentCatalogue catalogue =
      ExperimentCatalogue::read(loader.contentDir(), catalogueProblems);
  std::vector<std::string> scriptProblems;
  const AutoplayScriptCheck scripts(loader.contentDir(), catalogue, scriptProblems);
  // A dragged item is pressed through its trigger shape.
  const fz::PressSizeCheck pressSizes(
      [](const fz::GameObject& object) { return object.getComponent<Drag>() != nullptr; });
  std::vector<std::string> stringsProblems;
  StringsCheck strings(loader.contentDir(), stringsProblems);
  // The callback borrows the locals above by reference, so they must outlive this call. What it
  // finds goes through `found`, because `problems` does not exist until checkAll returns.
  auto problems = loader.checkAll(engine, [&](const fz::Scene& scene, const std::string& label,
                                              std::vector<std::string>& found) {
    // Other scenes, such as a menu, are not held to the experiment rules.
    if (catalogue.isExperiment(scene.buildIndex())) checkExperimentScene(scene, label, found);
    scripts.checkScene(scene, label, found);
    pressSizes.checkScene(scene, label, found);
    strings.checkScene(scene, label, found);
  });
  for (auto& p : stringsProblems) problems.push_back(std::move(p));
  for (auto& p : catalogueProblems) problems.push_back(std::move(p));
  checkCatalogue(loader, catalogue, problems);
  for (auto& p : scriptProblems) problems.push_back(std::move(p));
  return problems;
}

}  // namespace fizzy
