/*
 * Walks a loaded scene's objects and appends a line to the caller's list for each thing that would
 * keep a child from pausing or leaving. Both checks follow a button's click bindings through
 * calledBy to the component they run, so a button counts by what it calls, not by its look. The
 * two checks share nothing but the problem list, and a scene that passes adds nothing to it.
 */
#include "interaction/ExperimentSceneCheck.h"

#include "flow/SettingController.h"
#include "interaction/ExperimentManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nodes/Button.h"
#include "platform/scene/ComponentRegistry.h"

namespace fizzy {

namespace {

// The component a button's call runs, when the call is `method`.
template <class T>
const T* calledBy(const fz::Button& button, const std::string& method) {
  // Both the method's name and the target's type must match; the cast also accepts classes derived
  // from T, and an empty target simply fails it and the search goes on.
  for (const fz::CallBinding& call : button.onClick)
    if (call.method && call.method->name == method)
      if (const auto* target = dynamic_cast<const T*>(call.target.get())) return target;
  return nullptr;
}

void checkPause(const fz::Scene& scene, const std::string& label,
                std::vector<std::string>& problems) {
  const SettingController* controller = nullptr;
  scene.forEachObject(
      [&](fz::GameObject& object) {
        // The first match wins: later buttons are skipped, so the panel check below is about that
        // one controller.
        if (const auto* button = object.getComponent<fz::Button>(); button && !controller)
          controller = calledBy<SettingController>(*button, "SettingBtnClicked");
      },
      true);
  // Ends here, since the panel check needs a controller to look at.
  if (!controller)
    return problems.push_back(label +
                              ": no pause button: no button calls SettingBtnClicked of a "
                              "SettingController (the pause-panel prefab)");
  if (!controller->settingPanel)
    problems.push_back(label + ": " + controller->gameObject().path() +
                       ": no pause panel: the SettingController's \"settingPanel\" is not set");
}

void checkNext(const fz::Scene& scene, const std::string& label,
               std::vector<std::string>& problems) {
  bool hasManager = false;
  std::vector<const fz::GameObject*> nexts;
  scene.forEachObject(
      [&](fz::GameObject& object) {
        hasManager = hasManager || object.getComponent<ExperimentManager>();
        if (object.name == "next") nexts.push_back(&object);
      },
      true);
  // No return here: a scene lacking both manager and button gets both lines at once.
  if (!hasManager)
    problems.push_back(label +
                       ": no manager: an experiment's scene needs a component derived "
                       "from ExperimentManager, whose Next() leaves it");
  if (nexts.empty())
    return problems.push_back(label +
                              ": no \"next\" button: the child could never leave (a "
                              "Button bound to the manager's Next())");
  // One well-bound button is enough: with two objects called "next" and only the second bound,
  // nothing is reported. If none is bound, the line names the first.
  for (const fz::GameObject* next : nexts)
    if (const auto* button = next->getComponent<fz::Button>();
        button && calledBy<ExperimentManager>(*button, "Next"))
      return;
  problems.push_back(label + ": " + nexts.front()->path() +
                     ": the \"next\" button does not call the manager's Next()");
}

}  // namespace

void checkExperimentScene(const fz::Scene& scene, const std::string& label,
                          std::vector<std::string>& problems) {
  checkPause(scene, label, problems);
  checkNext(scene, label, problems);
}

}  // namespace fizzy
