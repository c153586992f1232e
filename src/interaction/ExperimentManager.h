#pragma once
#include "platform/core/Component.h"

namespace fizzy {

// What every experiment's scene manager does the same way: count one custom event with the
// rating prompt when the scene starts, and leave by Next() (bound to the `next` button) with
// the progress rule of its scene's row in the experiment catalogue, a "Clicked" and the loading
// scene on to the scene the row names (the carousel, or scene 9 after walking water). A manager
// adds its scene references:
//   class VolcanoManager : public ExperimentManager {
//    public:
//     fz::Handle<fz::GameObject> Tray;        // slides to local x 0, to -200 and back to 0
//     ...
//   };
// and registers them with t.base<ExperimentManager>() (which brings "Next" along).
// A manager that overrides Start() calls ExperimentManager::Start() first.
class ExperimentManager : public fz::Component {
 public:
  // Which comes first in Next(): the progress value or the click (the same to the child).
  enum class NextOrder { ProgressFirst, ClickFirst };

  void Start() override;
  void Next();

 protected:
  explicit ExperimentManager(NextOrder order = NextOrder::ProgressFirst) : order_(order) {}

 private:
  NextOrder order_;
};

}  // namespace fizzy
