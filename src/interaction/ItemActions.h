#pragma once
#include "interaction/Contact.h"
#include "interaction/ObjectRef.h"

namespace fz {
class GameObject;
class RunningTween;
}  // namespace fz

namespace fizzy {

// Taking an item out of play and putting it back, as steps do it. Each call names one way;
// every call skips an object that is gone (empty) and whatever part of it is missing.

// Clear the item's still-usable flag: it stops following the finger at once and its release
// does not return it; it can be used again once its trigger shape is enabled again.
void clearFlag(ObjectRef item);
// Destroy the item's Drag (at the end of the frame): the object is no longer an item, and no
// row that tests the flag can match it again.
void destroyDrag(ObjectRef item);

// The object's idle-animation tween component: the running tween its tween helper started. An
// object that carries more than one is paused and resumed through the one started last.
fz::RunningTween* idleAnimation(fz::GameObject& object);
// End the idle animation for good: destroy the component, and any older one it replaced.
void removeIdle(ObjectRef item);
// Pause it (disable the component); the item's next release resumes it.
void pauseIdle(ObjectRef item);
void resumeIdle(ObjectRef item);

// A step's chain holds the item: presses on it are ignored until handBack (the step kit's chains
// hand their item back when they end).
void holdForStep(ObjectRef item);
void handBack(ObjectRef item);

// Every trigger shape of the object: off means no further contacts or presses.
void disableShape(ObjectRef object);
void enableShape(ObjectRef object);

// Several ways at once, in this order: flag, Drag, idle animation, item's shape, target's shape.
//   takeOut(c, ClearFlag | RemoveIdle | DisableShape);
enum OutOfPlay : unsigned {
  ClearFlag = 1u << 0,
  DestroyDrag = 1u << 1,
  RemoveIdle = 1u << 2,
  PauseIdle = 1u << 3,
  DisableShape = 1u << 4,        // the item's
  DisableTargetShape = 1u << 5,  // the target's: it accepts nothing until a chain enables it
};
void takeOut(ObjectRef item, ObjectRef target, unsigned ways);
template <class Handler>
void takeOut(const Contact<Handler>& c, unsigned ways) {
  takeOut(c.item(), c.target(), ways);
}

}  // namespace fizzy
