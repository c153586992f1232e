#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fz {
class Button;
class GameObject;
class ParticleSystem;
}  // namespace fz

namespace fizzy {

// Shows on a carousel card whether its experiment is open: the padlock while the button on
// this object is not interactable, the play symbol while it is. It follows the button, so it
// shows whatever the unlock gate decided.
//
// A locked card still answers a child's tap, without words: its padlock shakes with the "locked"
// sound (the card's panel binds its own button to shakePadlock: a press on the greyed button
// goes on to the card's). An open card's tap is its button's, which plays the experiment.
//
// A card opened since the carousel's last visit comes into view shut (greyed, its padlock on)
// and opens once it has arrived: its padlock goes in a burst of stars with a cheerful sound,
// the play symbol pops up and the card swells for a moment.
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

  // Shows the card locked, whatever the unlock gate decided, until openWithCelebration().
  void keepShut();
  // Gives the card back to the gate; a card the gate opened opens with the celebration, its
  // burst of stars played from the padlock's place.
  void openWithCelebration(fz::ParticleSystem* burst);

 private:
  fz::Button* button() const;
  bool open() const;
  void showState();
  void celebrate(fz::ParticleSystem* burst);

  float padlockRest_ = 0;      // the padlock's angle about z, which every shake ends on
  bool shut_ = false;          // kept locked by keepShut()
  bool openedByGate_ = false;  // the gate had opened the button that keepShut() greyed
};

}  // namespace fizzy
