#pragma once
#include "platform/core/Component.h"

namespace fizzy {

// The unlock gate on a carousel button: usable from progress value `myUnlockInd` on. The
// button is set up not interactable, so only the gate opens it.
class UnlockScene : public fz::Component {
 public:
  int myUnlockInd = 0;

  void Start() override;
};

}  // namespace fizzy
