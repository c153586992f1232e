#pragma once
#include "platform/core/Component.h"

namespace fz {
class GameObject;
}

namespace fizzy {

// A small shake of its object about z: a punch that swings out and settles back on the angle it
// began at. It is how the game answers a child who cannot read: an item home after a drop that
// nothing took, something pressed whose turn has not come. It gives way to anything else that
// turns the object (an idle animation, a step's chain): it only goes on while the angle is still
// the one it set.
class Wobble : public fz::Component {
 public:
  // The object's wobble, added the first time it is asked for.
  static Wobble& of(fz::GameObject& object);

  // Swings to about 60 % of `degrees` and back over `seconds` of scaled time.
  void start(float degrees, float seconds);
  // Back on the angle it began at, at once; an object that something else turns keeps its angle.
  void stop();
  bool wobbling() const { return wobbling_; }

  void Update() override;

 private:
  bool wobbling_ = false;
  float degrees_ = 0;
  float seconds_ = 0;
  float elapsed_ = 0;  // scaled seconds since it began
  float rest_ = 0;     // the angle about z it swings around and ends on
  float set_ = 0;      // the angle it set last; any other means something else turns the object
};

}  // namespace fizzy
