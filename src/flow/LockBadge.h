#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fz {
class GameObject;
}

namespace fizzy {

// Shows on a carousel card whether its experiment is open: the padlock while the button on
// this object is not interactable, the play symbol while it is. It follows the button, so it
// shows whatever the unlock gate decided.
class LockBadge : public fz::Component {
 public:
  fz::Handle<fz::GameObject> padlock;
  fz::Handle<fz::GameObject> playSymbol;

  void Update() override;
};

}  // namespace fizzy
