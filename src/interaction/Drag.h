#pragma once
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace fz {
class AudioSource;
class GameObject;
class ParticleSystem;
}  // namespace fz

namespace fizzy {

// Makes its scene object an item the child presses, drags with one finger and lets go. While it
// is held the item draws on the "Drag" layer at the scale it had when the scene started, and may
// play a tap effect, a looping sound and its own animator. Steps react when the held item's
// trigger shape enters a target's; an item that no step takes flies (or jumps) back to where it
// was picked up. The item knows nothing of steps: `isColide` is the still-usable flag that step
// handlers test and clear.
//
// A drop that nothing took is answered for a child who cannot read: the item goes home with the
// soft "fly back" sound and, once there, a small wobble. A tap that barely moved it gets neither.
//
// An item grabbed while a chain slides it in (the kit's slideIn) ends the slide there and then:
// the chain goes on at once, so the item's hint shows and its step is armed as at the slide's
// end, and its way home is the slide's end, on the screen, not the place it was caught.
//
// Pointer events reach it only through the object's trigger shape, and only while the component
// is enabled. While the pause panel is open it holds the engine's input, and the pointer
// brings the item no press, drag or release.
class Drag : public fz::Component {
 public:
  fz::Vec3 originalScale;      // local scale taken at start; restored at every pick-up, facing
                               // the way the item faces then (a step may have turned it round)
  fz::Vec3 originalPosition;   // world position at the last pick-up; where an untaken item returns
  bool isColide = false;       // set at pick-up; cleared at release or by a step that takes it
  bool isTranslate = false;    // fly back over 0.5 s (or jump back at once)
  bool isAssembling = false;   // while flying back, also scale to assemblingScale
  float assemblingScale = 0;   // the local x scale at the last pick-up, before it was reset
  bool isAnimate = false;      // run the object's Animator while held
  bool showIndicator = false;  // tint the sprite of `ind` opaque at pick-up, clear at release
  fz::Handle<fz::GameObject> ind;  // hint marker: active exactly while isColide is clear
  fz::Handle<fz::ParticleSystem> particlesOnTap;
  fz::Handle<fz::AudioSource> audioOnInteraction;
  int Matcher = 0;       // match code of the matching game
  int MatchCounter = 0;  // matches counted by the matching game, on the item its slots share
  std::vector<fz::Handle<fz::GameObject>> itemsToInteractWith;  // carried for the scenes
  fz::Handle<fz::GameObject> itemToAnimateOnTap;                // carried for the scenes

  fz::Event<> ActionDownEvent;  // end of a pick-up that set isColide
  fz::Event<> ActionMoveEvent;  // after each follow step while held
  fz::Event<> ActionUpEvent;    // end of a release that found isColide set

  void Start() override;
  void Update() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  // The end of the return: shape back on, sprites back on "Default", animator off.
  void OnMouseUpWokring();

  // A step's chain is moving the item: presses (and their releases) are ignored until the chain
  // hands it back, so that a child's tap can never stop a step half-way (a press stops the item's
  // tweens, and the chain waiting on them would never go on).
  void holdForStep() { heldByStep_ = true; }
  void handBack() { heldByStep_ = false; }
  // Whether a press now picks the item up: enabled, and not held by a step (the pause panel
  // aside, which holds the whole input).
  bool takesPresses() const { return isActiveAndEnabled() && !heldByStep_; }

  // A chain is sliding the item in to this place in its parent's coordinates; arrived() when
  // the slide is over (the kit's slideIn says both).
  void slidesInTo(fz::Vec3 localPlace) { slideEnd_ = localPlace; }
  void arrived() { slideEnd_.reset(); }

  // Whether it shakes: back home after a drop nothing took, or pressed before its turn.
  bool wobbling() const;

 private:
  fz::Vec3 pointerWorldPoint() const;
  void pickUp();
  void returnToPickUpPlace(bool dropped);
  void stopTweens();
  void startWobble();
  void stopWobble();
  void tintIndicator(float alpha);
  void setAnimatorEnabled(bool enabled);

  fz::Vec3 screenPoint;  // never written: its z is the depth of the pointer's world point
  fz::Vec3 offset;       // item minus pointer world point at pick-up: the grip under the finger
  bool heldByStep_ = false;
  bool pressIgnored_ = false;         // the press in progress came while a step held the item
  std::optional<fz::Vec3> slideEnd_;  // where a slide-in is taking it, in its parent's coordinates
};

}  // namespace fizzy
