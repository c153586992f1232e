#pragma once
#include "interaction/ObjectRef.h"

namespace fizzy {

// Arming what the scene leaves switched off, as steps and button steps do it. Each call skips
// an object that is gone (empty) and a part it does not carry.

// The object's tween helper (TweenScaleHelper, TweenRotateHelper) waits
// disabled in the scene; enabling it for the first time starts its idle animation.
void startScaleHelper(ObjectRef object);
void startRotateHelper(ObjectRef object);

// The object becomes an item: a Drag added now (every flag false, so an untaken one jumps straight
// back when released) and its trigger shapes on.
void makeItem(ObjectRef object);

// The object's button takes presses (or no longer does).
void setInteractable(ObjectRef object, bool interactable);
// The object's button component is switched off: it no longer reacts nor draws dimmed.
void disableButton(ObjectRef object);

}  // namespace fizzy
