#pragma once
#include <string>
#include <vector>

namespace fz {
class Scene;
}

namespace fizzy {

// What every experiment's scene holds so that the child can pause it, and leave it once done:
// its manager (an ExperimentManager), the pause button and panel (the pause-panel prefab, or a
// SettingController with its `settingPanel` and a button bound to its SettingBtnClicked), and a
// `next` button bound to the manager's Next(). One line a problem, naming the file (`label`) and
// the object.
void checkExperimentScene(const fz::Scene& scene, const std::string& label,
                          std::vector<std::string>& problems);

}  // namespace fizzy
