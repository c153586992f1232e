#pragma once
#include "audio/AudioManager.h"
#include "interaction/Contact.h"
#include "interaction/ItemActions.h"
#include "interaction/ObjectRef.h"
#include "interaction/StepActions.h"
#include "interaction/StepRows.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Chain.h"

namespace fz {
class Collider2D;
}

namespace fizzy {

// What every experiment's step handler does the same way. A handler is a component on each of
// its experiment's targets; it names its scene manager and provides
//   static const StepRows<Handler> rows;   // the step table, tested on every contact
//   void startUp();                         // the start-up chain, run once per scene
// and registers with registerStepHandler(t), which brings the required "manager" field:
//   class VolcanoCollision : public StepHandler<VolcanoCollision, VolcanoManager> { ... };
//   FZ_REGISTER(VolcanoCollision) { registerStepHandler(t); }
//
// Several targets carry the same handler and all start in the same frame; only the scene's first
// one runs the start-up, so that it is seen and heard once. A handler without its manager does
// nothing (the content check reports it).
template <class Handler, class Manager>
class StepHandler : public fz::Component {
 public:
  fz::Handle<Manager> manager;

  void Start() override {
    if (!manager || engine().template findObjectOfType<Handler>() != this) return;
    self().startUp();
  }

  // The held item's shape entered this target's: the table decides.
  void OnTriggerEnter2D(fz::Collider2D& other) override {
    if (manager) Handler::rows.dispatch(self(), other);
  }

 protected:
  using Contact = fizzy::Contact<Handler>;
  using Rows = StepRows<Handler>;

  // A chain that belongs to this handler and stops with it.
  fz::Chain chain() { return fz::chain(*this); }

  // The prologue of a step: its indicator hidden, "Clicked", the item taken out of play in the
  // given ways and held by the step's chain (presses on it are ignored) until the chain ends.
  //   step(c, m->Indicator, ClearFlag | RemoveIdle | DisableShape)
  //       .link(localMove(c.item(), {-105, 154, 0}, 0.7f))   // 1.a
  //       ...
  //       .run();
  fz::Chain step(const Contact& c, ObjectRef indicator, unsigned ways) {
    hide(indicator);
    playSound("Clicked");
    takeOut(c, ways);
    return chainHolding(c);
  }

  // A chain of this handler that holds the contact's item (presses on it are ignored) until the
  // chain ends, for a step whose prologue differs from step()'s.
  fz::Chain chainHolding(const Contact& c) {
    holdForStep(c.item());
    return chain().atEnd([c] { handBack(c.item()); });
  }

 private:
  Handler& self() { return static_cast<Handler&>(*this); }
};

// Registers what the base declares; call it first in the handler's FZ_REGISTER.
template <class Handler>
fz::TypeBuilder<Handler>& registerStepHandler(fz::TypeBuilder<Handler>& t) {
  using ManagerHandle = decltype(Handler::manager);
  return t.field("manager", static_cast<ManagerHandle Handler::*>(&Handler::manager), fz::required);
}

}  // namespace fizzy
