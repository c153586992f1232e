/*
 * Carries out the instant actions that a step's chain runs between its tweens. Each action does
 * nothing for an object or component that is gone, so a chain can run on in a scene that has lost
 * some. An ObjectRef reads its handle once, when it is built, so build it as the action runs.
 */
#include "interaction/StepActions.h"

#include "audio/AudioManager.h"
#include "interaction/ItemActions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/nodes/SpriteRenderer.h"

namespace fizzy {

void show(ObjectRef o) {
  if (o.object) o.object->setActive(true);
}
void hide(ObjectRef o) {
  if (o.object) o.object->setActive(false);
}

static void setPicturesEnabled(fz::GameObject* object, bool enabled) {
  if (!object) return;
  for (fz::SpriteRenderer* s : object->getComponents<fz::SpriteRenderer>()) s->setEnabled(enabled);
  for (fz::Image* i : object->getComponents<fz::Image>()) i->setEnabled(enabled);
}

// The active flag and the trigger shapes stay as they are.
void hidePicture(ObjectRef o) {
  setPicturesEnabled(o.object, false);
}

// A later show() brings the item back with its shapes still off; enableShape() or arm() must
// follow.
void putAway(ObjectRef item) {
  disableShape(item);
  hide(item);
}

void playEffect(const fz::Handle<fz::ParticleSystem>& effect) {
  if (fz::ParticleSystem* e = effect.get()) e->Play();
}
void stopEffect(const fz::Handle<fz::ParticleSystem>& effect) {
  if (fz::ParticleSystem* e = effect.get()) e->Stop();
}

void setParent(ObjectRef child, ObjectRef parent) {
  if (child.object && parent.object)
    child.object->transform().setParent(&parent.object->transform(), true);
}

fz::Image* imageOf(ObjectRef object) {
  return object.object ? object.object->getComponent<fz::Image>() : nullptr;
}

// Leaves the item's own active flag alone: a hidden item needs show() too.
void arm(ObjectRef indicator, ObjectRef item, ObjectRef target) {
  show(indicator);
  enableShape(item);
  enableShape(target);
}

void theEnd(const fz::Handle<fz::ParticleSystem>& fireworks, ObjectRef next,
            const std::string& sound) {
  playEffect(fireworks);
  show(next);
  // Plays even when the fireworks and the button are both missing.
  playSound(sound);
}

}  // namespace fizzy
