#include "interaction/ItemActions.h"

#include "interaction/Drag.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nodes/Collider2D.h"
#include "platform/tween/RunningTween.h"

namespace fizzy {

void clearFlag(ObjectRef ref) {
  fz::GameObject* item = ref.object;
  if (!item) return;
  if (Drag* drag = item->getComponent<Drag>()) drag->isColide = false;
}

void destroyDrag(ObjectRef ref) {
  fz::GameObject* item = ref.object;
  if (!item) return;
  if (Drag* drag = item->getComponent<Drag>()) item->engine().destroy(*drag);
}

// The last one is the newest: a beaker that was stirred and then pulses is paused and resumed
// through its pulse, while the stirring it finished with stays paused.
fz::RunningTween* idleAnimation(fz::GameObject& object) {
  const auto tweens = object.getComponents<fz::RunningTween>();
  return tweens.empty() ? nullptr : tweens.back();
}

// Older ones go too: they were over when a newer one replaced them, and must not come back when
// a later release resumes "the" idle animation.
void removeIdle(ObjectRef ref) {
  fz::GameObject* item = ref.object;
  if (!item) return;
  for (fz::RunningTween* idle : item->getComponents<fz::RunningTween>())
    item->engine().destroy(*idle);
}

void pauseIdle(ObjectRef ref) {
  fz::GameObject* item = ref.object;
  if (!item) return;
  if (fz::RunningTween* idle = idleAnimation(*item)) idle->setEnabled(false);
}

void resumeIdle(ObjectRef ref) {
  fz::GameObject* item = ref.object;
  if (!item) return;
  if (fz::RunningTween* idle = idleAnimation(*item)) idle->setEnabled(true);
}

void holdForStep(ObjectRef ref) {
  if (!ref.object) return;
  if (Drag* drag = ref.object->getComponent<Drag>()) drag->holdForStep();
}

void handBack(ObjectRef ref) {
  if (!ref.object) return;
  if (Drag* drag = ref.object->getComponent<Drag>()) drag->handBack();
}

static void setShapesEnabled(fz::GameObject* object, bool enabled) {
  if (!object) return;
  for (fz::Collider2D* shape : object->getComponents<fz::Collider2D>()) shape->setEnabled(enabled);
}

void disableShape(ObjectRef object) {
  setShapesEnabled(object.object, false);
}
void enableShape(ObjectRef object) {
  setShapesEnabled(object.object, true);
}

void takeOut(ObjectRef item, ObjectRef target, unsigned ways) {
  if (ways & ClearFlag) clearFlag(item);
  if (ways & DestroyDrag) destroyDrag(item);
  if (ways & RemoveIdle) removeIdle(item);
  if (ways & PauseIdle) pauseIdle(item);
  if (ways & DisableShape) disableShape(item);
  if (ways & DisableTargetShape) disableShape(target);
}

}  // namespace fizzy
