#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace fz {
class Button;
class GameObject;
class PointerSystem;
}  // namespace fz

namespace fizzy {

// The answer to a press that does nothing now. A child who cannot read takes silence for
// "broken", so what was pressed gives a small wobble and the soft "not yet" sound when it does
// not take the press now:
// - an item whose turn has not come, or that its step is busy with (its trigger shape off, its
//   Drag not enabled yet, or a step holding it), and any target (a lemon, a beaker, the bulb
//   holder...), whether its shape is on or off;
// - a greyed button (the balloon's funnel before its turn, a rainbow beaker before its stirring);
// - a button that only a tap works, pressed and dragged away (the funnel, a stirring beaker).
// A right move (an item picked up, a button tapped) is never answered so. An object that a tween
// moves, turns or scales (a step's chain) answers by the sound alone: a shake would fight it.
//
// One per experiment scene, on the manager's object, made by the scene's first step handler
// (StepHandler in Kit.h), which says by `isTarget` which objects are its targets. It reads the
// press after the pointer has handed it out, in the updates of the same frame, and answers
// nothing while the pause panel holds the input.
class NotYet : public fz::Component {
 public:
  std::function<bool(const fz::GameObject&)> isTarget;

  void Update() override;

 private:
  void answerPress(const fz::PointerSystem& pointer, fz::Vec2 world, bool stillDown);
  void watchHeldButton(const fz::PointerSystem& pointer, fz::Vec2 world);
  bool playsAPart(const fz::GameObject& object) const;
  fz::GameObject* topmostUnder(fz::Vec2 world, fz::GameObject* pressed) const;
  void answer(fz::GameObject& object);

  fz::Handle<fz::Button> heldButton_;  // pressed, and not yet answered or let go
  fz::Vec2 pressedAt_;
};

}  // namespace fizzy
