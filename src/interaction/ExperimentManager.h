#pragma once
#include "platform/core/Component.h"

namespace fizzy {

// What every experiment's scene manager does the same way: count one custom event with the
// rating prompt when the scene starts, and leave by Next() (bound to the `next` button) with
// the experiment's progress rule, a "Clicked" and the loading scene on to the carousel (or, after
// walking water, scene 9). A manager names its own scene and adds its scene references:
//   class VolcanoManager : public ExperimentManager {
//    public:
//     VolcanoManager() : ExperimentManager(scenes::kVolcano) {}
//     fz::Handle<fz::GameObject> Tray;        // slides to local x 0, to -200 and back to 0
//     ...
// and registers them with t.base<ExperimentManager>() (which brings "Next" along).
// A manager that overrides Start() calls ExperimentManager::Start() first.
class ExperimentManager : public fz::Component {
 public:
  // Which comes first in Next(): the progress value or the click (the same to the child).
  enum class NextOrder { ProgressFirst, ClickFirst };

  void Start() override;
  void Next();

  int experimentScene() const { return experimentScene_; }

 protected:
  explicit ExperimentManager(int experimentScene, NextOrder order = NextOrder::ProgressFirst)
      : experimentScene_(experimentScene), order_(order) {}

 private:
  int experimentScene_;
  NextOrder order_;
};

}  // namespace fizzy
