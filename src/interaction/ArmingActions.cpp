/*
 * Each helper looks up one component on the given object and switches it on or off, except
 * makeItem(), which adds a component.
 */
#include "interaction/ArmingActions.h"

#include "interaction/Drag.h"
#include "interaction/ItemActions.h"
#include "interaction/TweenHelper.h"
#include "platform/core/GameObject.h"
#include "platform/nodes/Button.h"

namespace fizzy {

namespace {
// One body for both tween helpers; the template argument picks which component is enabled.
template <class Helper>
void startHelper(ObjectRef ref) {
  if (!ref.object) return;
  if (Helper* helper = ref.object->getComponent<Helper>()) helper->setEnabled(true);
}
}  // namespace

void startScaleHelper(ObjectRef object) {
  startHelper<TweenScaleHelper>(object);
}
void startRotateHelper(ObjectRef object) {
  startHelper<TweenRotateHelper>(object);
}

void makeItem(ObjectRef ref) {
  if (!ref.object) return;
  // Added without checking for an existing Drag, so call this once per object.
  ref.object->addComponent<Drag>();
  enableShape(ref);
}

void setInteractable(ObjectRef ref, bool interactable) {
  if (!ref.object) return;
  if (auto* button = ref.object->getComponent<fz::Button>()) button->interactable = interactable;
}

void disableButton(ObjectRef ref) {
  if (!ref.object) return;
  if (auto* button = ref.object->getComponent<fz::Button>()) button->setEnabled(false);
}

}  // namespace fizzy
