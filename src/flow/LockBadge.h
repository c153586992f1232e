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
//
// A locked card still answers a child's tap, without words: its padlock shakes with the "locked"
// sound (the card's panel binds its own button to shakePadlock). An open card's tap is its
// button's, which plays the experiment.
class LockBadge : public fz::Component {
 public:
  fz::Handle<fz::GameObject> padlock;
  fz::Handle<fz::GameObject> playSymbol;

  void Start() override;
  void Update() override;

  // A tap on the card: while it is locked, the padlock shakes (from the start again when it
  // was still shaking) and "locked" sounds; an open card does nothing here.
  void shakePadlock();
  bool shaking() const;

 private:
  bool open() const;

  float padlockRest_ = 0;  // the padlock's angle about z, which every shake ends on
};

}  // namespace fizzy
