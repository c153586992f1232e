/*
 * The pieces steps are built from: taking items out of play and back, arming them, showing
 * indicators, sliding things in, ending the scene and checking content lists. Calls on an object
 * act at once and skip an empty reference or an absent component, so steps need no checks of their
 * own. Those returning a ChainPiece only record what to do, and the work happens when the chain
 * gets there. An item's state is spread over its Drag, its trigger shapes and its running tween,
 * and each call changes just the parts it names.
 */
#include "interaction/Kit.h"

#include <utility>

#include "interaction/TweenHelper.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Button.h"
#include "platform/nodes/Collider2D.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/SpriteRenderer.h"
#include "platform/tween/RunningTween.h"

namespace fizzy {

namespace {

template <class Part>
Part* partOf(ObjectRef ref) {
  // Folds two cases into one null: the reference is empty, or the object lacks that component.
  // Callers test once.
  return ref.object ? ref.object->getComponent<Part>() : nullptr;
}

void setShapesEnabled(fz::GameObject* object, bool enabled) {
  if (!object) return;
  for (fz::Collider2D* shape : object->getComponents<fz::Collider2D>()) shape->setEnabled(enabled);
}

void setPicturesEnabled(fz::GameObject* object, bool enabled) {
  if (!object) return;
  // World sprites and UI images are separate components, so both kinds are switched.
  for (fz::SpriteRenderer* s : object->getComponents<fz::SpriteRenderer>()) s->setEnabled(enabled);
  for (fz::Image* i : object->getComponents<fz::Image>()) i->setEnabled(enabled);
}

template <class Helper>
void startHelper(ObjectRef ref) {
  // The helper must already be on the object; this only switches it on and never adds one.
  if (Helper* helper = partOf<Helper>(ref)) helper->setEnabled(true);
}

// Pieces run long after they are written: they keep weak handles, never the raw object.
fz::Handle<fz::GameObject> keep(ObjectRef object) {
  return fz::Handle<fz::GameObject>(object.object);
}

// Usable again once its trigger shape comes on again.
void clearFlag(ObjectRef item) {
  if (Drag* drag = partOf<Drag>(item)) drag->isColide = false;
}

// At the end of the frame.
void destroyDrag(ObjectRef item) {
  if (Drag* drag = partOf<Drag>(item)) item.object->engine().destroy(*drag);
}

// Older ones go too: they were over when a newer one replaced them, and must not come back when
// a later release resumes "the" idle animation.
void removeIdle(ObjectRef ref) {
  fz::GameObject* item = ref.object;
  if (!item) return;
  for (fz::RunningTween* idle : item->getComponents<fz::RunningTween>())
    item->engine().destroy(*idle);
}

}  // namespace

// ---- objects --------------------------------------------------------------------------------

void setParent(ObjectRef child, ObjectRef parent) {
  // Both ends must exist: an empty parent leaves the child where it is rather than moving it to
  // the top level.
  if (child.object && parent.object)
    child.object->transform().setParent(&parent.object->transform(), true);
}

void sendToBack(ObjectRef object) {
  if (object.object) object.object->transform().setAsFirstSibling();
}

// ---- items: out of play and back --------------------------------------------------------------

void takeOut(ObjectRef item, ObjectRef target, unsigned ways) {
  // The flag goes first because destroying the Drag takes effect only at the end of the frame:
  // code that finds the Drag before then already reads the flag as off. The ways are independent
  // bits, so ClearFlag | DisableShape runs the first and fifth lines and leaves the Drag and idle
  // animation alone.
  if (ways & ClearFlag) clearFlag(item);
  if (ways & DestroyDrag) destroyDrag(item);
  if (ways & RemoveIdle) removeIdle(item);
  if (ways & PauseIdle) pauseIdle(item);
  if (ways & DisableShape) disableShape(item);
  if (ways & DisableTargetShape) disableShape(target);
}

// The last one is the newest: a beaker that was stirred and then pulses is paused and resumed
// through its pulse, while the stirring it finished with stays paused.
fz::RunningTween* idleAnimation(fz::GameObject& object) {
  const auto tweens = object.getComponents<fz::RunningTween>();
  return tweens.empty() ? nullptr : tweens.back();
}

// Disables the tween but keeps it, so resumeIdle can switch the same one on again; after
// removeIdle there is nothing left to resume.
void pauseIdle(ObjectRef ref) {
  if (!ref.object) return;
  if (fz::RunningTween* idle = idleAnimation(*ref.object)) idle->setEnabled(false);
}

void resumeIdle(ObjectRef ref) {
  if (!ref.object) return;
  if (fz::RunningTween* idle = idleAnimation(*ref.object)) idle->setEnabled(true);
}

// Pair it with handBack on every way out of the chain, or presses on the item stay ignored.
void holdForStep(ObjectRef item) {
  if (Drag* drag = partOf<Drag>(item)) drag->holdForStep();
}

void handBack(ObjectRef item) {
  if (Drag* drag = partOf<Drag>(item)) drag->handBack();
}

void disableShape(ObjectRef object) {
  setShapesEnabled(object.object, false);
}
void enableShape(ObjectRef object) {
  setShapesEnabled(object.object, true);
}

// The shapes are switched off as well as the object, so a later show alone brings back a picture
// that cannot be pressed; enableShape is needed too.
void putAway(ObjectRef item) {
  disableShape(item);
  hide(item);
}

// ---- items: arming --------------------------------------------------------------------------

void makeItem(ObjectRef object, ObjectRef ind) {
  if (!object.object) return;
  // The Drag and its indicator are in place before the shapes come on, so the first press or
  // contact finds a complete item. An empty ind leaves the Drag's handle empty.
  Drag& drag = object.object->addComponent<Drag>();
  drag.ind = fz::Handle<fz::GameObject>(ind.object);
  enableShape(object);
}

void enableDrag(ObjectRef item) {
  if (Drag* drag = partOf<Drag>(item)) drag->setEnabled(true);
}

void startScaleHelper(ObjectRef object) {
  startHelper<TweenScaleHelper>(object);
}
void startRotateHelper(ObjectRef object) {
  startHelper<TweenRotateHelper>(object);
}

// Changes only the button's own flag and leaves the component enabled, unlike disableButton, which
// turns the component off.
void setInteractable(ObjectRef object, bool interactable) {
  if (auto* button = partOf<fz::Button>(object)) button->interactable = interactable;
}

void disableButton(ObjectRef object) {
  if (auto* button = partOf<fz::Button>(object)) button->setEnabled(false);
}

// ---- indicators -----------------------------------------------------------------------------

void show(ObjectRef o) {
  if (o.object) o.object->setActive(true);
}
void hide(ObjectRef o) {
  if (o.object) o.object->setActive(false);
}

// The object stays active, so its shapes, its other components and its children are untouched;
// hide switches off the whole object.
void hidePicture(ObjectRef o) {
  setPicturesEnabled(o.object, false);
}

// Any of the three may be empty and is then skipped. Only shapes are enabled here: a disabled Drag
// also needs enableDrag.
void arm(ObjectRef indicator, ObjectRef item, ObjectRef target) {
  show(indicator);
  enableShape(item);
  enableShape(target);
}

// ---- chains ---------------------------------------------------------------------------------

// The item's Drag, if it has one when the slide starts, learns where the slide takes it: a child
// who grabs it on the way cuts the slide short there, and the chain goes on at once.
ChainPiece slideIn(ObjectRef item, float localX, float seconds) {
  // Only the handle and numbers are captured, so the item may be destroyed before the chain gets
  // here.
  return [item = keep(item), localX, seconds](fz::Chain c) {
    return std::move(c).link(
        [item, localX] {
          playSound("in");
          if (Drag* drag = partOf<Drag>(item)) {
            // Read as the slide starts, not when the chain is written, because the item may have
            // moved since. From local (12, 2, 0) with localX -3, the Drag is told (-3, 2, 0): only
            // x changes.
            const fz::Vec3 now = item->transform().localPosition();
            drag->slidesInTo({localX, now.y, now.z});
          }
        },
        fz::localMoveX(item, localX, seconds).onComplete([item] {
          // Looked up afresh, as the Drag may have been destroyed during the slide.
          if (Drag* drag = partOf<Drag>(item)) drag->arrived();
        }));
  };
}

ChainPiece armNext(ObjectRef indicator, ObjectRef item, ObjectRef target) {
  return [indicator = keep(indicator), item = keep(item), target = keep(target)](fz::Chain c) {
    return std::move(c).link([indicator, item, target] { arm(indicator, item, target); });
  };
}

ChainPiece slideInAndArm(ObjectRef item, float localX, float seconds, ObjectRef indicator,
                         ObjectRef target) {
  // The inner call adds the slide to the chain first and the outer one links the arming after it,
  // so the target accepts nothing through this piece until the slide is over.
  return [slide = slideIn(item, localX, seconds), armed = armNext(indicator, item, target)](
             fz::Chain c) { return armed(slide(std::move(c))); };
}

// ---- effects --------------------------------------------------------------------------------

void playEffect(const fz::Handle<fz::ParticleSystem>& effect) {
  if (fz::ParticleSystem* e = effect.get()) e->Play();
}
void stopEffect(const fz::Handle<fz::ParticleSystem>& effect) {
  if (fz::ParticleSystem* e = effect.get()) e->Stop();
}

fz::Image* imageOf(ObjectRef object) {
  return partOf<fz::Image>(object);
}

// ---- the end --------------------------------------------------------------------------------

void theEnd(const fz::Handle<fz::ParticleSystem>& fireworks, ObjectRef next,
            const std::string& sound) {
  // The fireworks and the next button may each be unset, and the rest still happens.
  playEffect(fireworks);
  show(next);
  playSound(sound);
}

// ---- content rules --------------------------------------------------------------------------

std::string filledImage(const fz::Handle<fz::GameObject>& object) {
  const fz::GameObject* o = object.get();
  const fz::Image* image = o ? o->getComponent<fz::Image>() : nullptr;
  return image && image->filled ? "" : "needs an Image with \"filled\" set";
}

// Checks the first `used` entries of a list field. Entries beyond them are neither counted as
// problems nor looked at.
void needEntries(const char* name, const ObjectList& list, std::size_t used,
                 std::vector<std::string>& problems, const EntryRule& rule) {
  const std::string field = std::string("\"") + name + "\"";
  if (list.size() < used) {
    problems.push_back(field + " needs " + std::to_string(used) + " entries, has " +
                       std::to_string(list.size()));
    // A short list gives one line and no more: with used 4 and 3 entries, "needs 4 entries, has
    // 3". Stopping here also keeps the loop below from reading past the end.
    return;
  }
  for (std::size_t i = 0; i < used; ++i) {
    const std::string entry = field + "[" + std::to_string(i) + "]";
    // An unset entry is reported as such and never reaches the rule, so a rule can count on a set
    // handle. Without a rule, being set is enough.
    if (!list[i]) {
      problems.push_back(entry + " is not set");
    } else if (std::string why = rule ? rule(i, list[i]) : ""; !why.empty()) {
      problems.push_back(entry + " " + why);
    }
  }
}

}  // namespace fizzy
