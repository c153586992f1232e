#pragma once
// The experiment kit: what all six experiments share, in the words of their step tables. Read
// this file first; every experiment includes the kit through it.
//
// What it stands on. The engine (platform/): components on scene objects, weak handles that read
// as empty once their object is gone, trigger shapes, and the chainable tween library
// (platform/tween/Chain.h; the tweens themselves, fz::localMove, fz::moveX, fz::localRotate,
// fz::scale, fz::fill, fz::fade..., are in platform/tween/Tween.h). The named sounds
// (audio/AudioManager.h: playSound, stopSound). The drag-and-drop item (Drag.h), whose
// still-usable flag `isColide` the rows test. This file includes them all, and the two parts of
// the kit that stand in files of their own: the step tables (StepRows.h: the contact, the rows)
// and the scene manager's base (ExperimentManager.h).
//
// An experiment is a scene manager and a step handler. The manager derives from
// ExperimentManager: it holds the scene's references, set in the scene and never written by the
// code, and leaves the scene by Next(). The handler derives from StepHandler (at the end of this
// file) and sits on every target object of the scene: it gives its step table and its start-up
// chain, and the kit hands every contact to the table. VolcanoCollision.h and its .cpp:
//   class VolcanoCollision : public StepHandler<VolcanoCollision, VolcanoManager> {
//   FZ_REGISTER(VolcanoCollision) {
//     registerStepHandler(t);
//   }
//
// A row is one line of the handler's table, numbered in the order of play: the item's name, the
// target's name, whether the item must still be in the child's hand (`usable`), an optional extra
// condition, and what runs, with the row's values in the line, so that it says what happens:
//   {"Baking soda",  "Bottle", usable, &VolcanoCollision::bakingSodaIntoBottle},  // 1
//   {"Drill",    "Bottle",  usable, counterIs(0), drill({0, {180, -253, 0}, 117, 190})},    // 1
// Every row is tested on every contact, in table order; one that ran does not stop the rows after
// it.
//
// A chain is a flat list of links in running order: each link its instant actions and the tween
// whose end starts the next link. It belongs to its handler (chain()) and stops for good, without
// its remaining links, when the handler goes or when the tween it waits on loses its object.
// Links capture handles and the contact by value, never a reference to a local: they run long
// after the function returned.
//
// A step opens with step(c, indicator, ways): the indicator hidden, "Clicked" (unless the step is
// Click::Silent), the item taken out of play in the given ways (OutOfPlay), and the item held by
// the returned chain until it ends, so that a tap while it moves can never stop the step half-way.
// The chain then animates the row, and its last links arm the next step:
//   step(c, m->Indicator2, DestroyDrag | RemoveIdle | DisableShape)
//       // 3.a: round the bottle
//       .link(fz::localMove(c.item(), {-194, -144, 0}, 0.7f))
//       // 3.b: its shape back on (it is no longer an item); 3.b, 3.c: the clay slides in
//       .link([c] { enableShape(c.item()); })
//       .then(slideInAndArm(m->Clay, 490, 1.0f, m->Indicator2))
//       .run();
//
// Every verb below skips an object that is gone (empty) and any part of it that is missing.
#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "audio/AudioManager.h"
#include "interaction/Drag.h"
#include "interaction/ExperimentManager.h"
#include "interaction/NotYet.h"
#include "interaction/StepRows.h"
#include "interaction/StepTableCheck.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Chain.h"
#include "platform/tween/Tween.h"

namespace fz {
class Collider2D;
class Image;
class RunningTween;
}  // namespace fz

namespace fizzy {

// ---- objects ------------------------------------------------------------------------------------

// Any way game code holds a scene object: a manager's handle field, a contact's item, a pointer.
// The verbs take it so that a chain reads `show(m->Indicator)` and `hide(c.item())` alike.
struct ObjectRef {
  fz::GameObject* object = nullptr;
  ObjectRef(fz::GameObject* o) : object(o) {}                          // NOLINT: converting
  ObjectRef(fz::GameObject& o) : object(&o) {}                         // NOLINT
  ObjectRef(const fz::Handle<fz::GameObject>& h) : object(h.get()) {}  // NOLINT
};

// A manager's list of the scene's objects (beakers, nails, tyres, hands...).
using ObjectList = std::vector<fz::Handle<fz::GameObject>>;

// Entry `index` of the list, or nothing when the scene holds fewer: the chains read their lists
// through this, so a short list never reads past its end (the content check reports it).
inline fz::GameObject* objectAt(const ObjectList& list, std::size_t index) {
  return index < list.size() ? list[index].get() : nullptr;
}

void show(ObjectRef object);                        // active flag on
void hide(ObjectRef object);                        // active flag off
void setParent(ObjectRef child, ObjectRef parent);  // X keeps its place in the world
void sendToBack(ObjectRef object);                  // first among its siblings: drawn behind them

// ---- rows ---------------------------------------------------------------------------------------

// Besides `usable`, `anyFlag`, contains("Beaker") and madeItem("Baloon") (StepRows.h): the extra
// condition of a row for an item or target that serves several steps in turn, true while the
// manager's Counter holds `value`. The chains raise Counter after each use and set it back to 0
// after the last.
struct CounterIs {
  int value;
  template <class Handler>
  bool operator()(Handler& handler) const {
    return handler.manager->Counter == value;
  }
};
inline CounterIs counterIs(int value) {
  return {value};
}

// ---- items: out of play and back ----------------------------------------------------------------

// The ways a step takes its item out of play, done by takeOut in this order.
enum OutOfPlay : unsigned {
  ClearFlag = 1u << 0,           // it stops following the finger; its release does not return it
  DestroyDrag = 1u << 1,         // no longer an item: no row that tests the flag matches it again
  RemoveIdle = 1u << 2,          // its idle animation ends for good
  PauseIdle = 1u << 3,           // its idle animation pauses; its next release resumes it
  DisableShape = 1u << 4,        // the item's trigger shapes: no further contacts or presses
  DisableTargetShape = 1u << 5,  // the target's: it accepts nothing until a chain enables it
  HeldForGood = 1u << 6,         // step() only: the step never hands the item back to the child
};
void takeOut(ObjectRef item, ObjectRef target, unsigned ways);
template <class Handler>
void takeOut(const Contact<Handler>& c, unsigned ways) {
  takeOut(c.item(), c.target(), ways);
}

void pauseIdle(ObjectRef item);    // its idle animation: disabled
void resumeIdle(ObjectRef item);   // and enabled again
void holdForStep(ObjectRef item);  // presses on it are ignored until handBack
void handBack(ObjectRef item);
void disableShape(ObjectRef object);  // every trigger shape of the object
void enableShape(ObjectRef object);
void putAway(ObjectRef item);  // a used item leaves: its shapes off, the object hidden
// The running tween its tween helper started (of several, the one started last), or null.
fz::RunningTween* idleAnimation(fz::GameObject& object);

// ---- items: arming ------------------------------------------------------------------------------

// The object becomes an item: a Drag added now with its default settings (every flag false, so
// one that no step takes jumps straight back when let go), `ind` its indicator, its shapes on.
void makeItem(ObjectRef object, ObjectRef ind = nullptr);
void enableDrag(ObjectRef item);          // a Drag the scene left disabled: it can be taken now
void startScaleHelper(ObjectRef object);  // the scene left it disabled: its idle animation starts
void startRotateHelper(ObjectRef object);
void setInteractable(ObjectRef object, bool interactable);  // its button takes presses, or not
void disableButton(ObjectRef object);  // its button no longer reacts nor draws dimmed

// ---- indicators ---------------------------------------------------------------------------------

// Shown (show) when the game waits for a step, hidden (hide) when the step starts. One that is
// also an item's `ind`, whose active flag the item rewrites every frame, is hidden by its
// pictures (sprites and UI images) instead.
void hidePicture(ObjectRef indicator);
// Arming the next step once its item is in view: its indicator shows, the trigger shapes of the
// next item and, where the step needs it, of the next target come on.
void arm(ObjectRef indicator, ObjectRef item, ObjectRef target = nullptr);

// ---- opening a step -----------------------------------------------------------------------------

// step(c, indicator, ways, click) is the handler's (below); these say how it opens.
enum class Click : bool { Silent, Clicked };  // whether it says "Clicked"
// An indicator that the step hides by its pictures:
//   step(c, pictureOf(m->VinegarINd), ClearFlag, Click::Silent)
struct IndicatorPicture {
  ObjectRef object;
};
inline IndicatorPicture pictureOf(ObjectRef indicator) {
  return {indicator};
}

// ---- chains -------------------------------------------------------------------------------------

// A piece of chain that several steps share, joined with Chain::then():
//   .link([c] { putAway(c.item()); })
//   .then(slideInAndArm(m->GlueGun, 550, 1.0f, m->Indicator))
using ChainPiece = std::function<fz::Chain(fz::Chain)>;

// A link: sound "in", and the item slides to local x over `seconds`. A child may grab the item
// on its way (when its trigger shape is on during the slide): the slide ends there and the
// chain goes on at once, so its hint still shows, and a drop that nothing takes sends the item
// to the slide's end, not back to where it was caught.
ChainPiece slideIn(ObjectRef item, float localX, float seconds);
// A link of instant actions: arm(indicator, item, target).
ChainPiece armNext(ObjectRef indicator, ObjectRef item, ObjectRef target = nullptr);
// The two in a row: the usual end of a step.
ChainPiece slideInAndArm(ObjectRef item, float localX, float seconds, ObjectRef indicator,
                         ObjectRef target = nullptr);

// ---- effects and sounds -------------------------------------------------------------------------

// playSound(name) and stopSound(name), the named sounds, come from audio/AudioManager.h.
void playEffect(const fz::Handle<fz::ParticleSystem>& effect);  // a particle effect
void stopEffect(const fz::Handle<fz::ParticleSystem>& effect);
fz::Image* imageOf(ObjectRef object);  // what a fill or fade tween changes: its UI image

// ---- the end ------------------------------------------------------------------------------------

// The fireworks, the `next` button shown and the end sound ("play"; the lemon battery's is
// "bulb"). The scene then waits for Next().
void theEnd(const fz::Handle<fz::ParticleSystem>& fireworks, ObjectRef next,
            const std::string& sound = "play");

// ---- content rules for the managers' fields -----------------------------------------------------

// A rule for TypeBuilder::field(..., fz::required, rule): what is wrong with the value, or "".
// A fill tween fills it (a glue bead, lava): it needs a UI image with "filled" set.
std::string filledImage(const fz::Handle<fz::GameObject>& object);
// A list that the chains index without looking: its first `used` entries must be there, set and
// pass `rule` (given the entry's index). Adds "\"name\" needs N entries, has M", or for each
// entry that fails "\"name\"[i] is not set" or "\"name\"[i] " and what the rule says.
using EntryRule = std::function<std::string(std::size_t index, const fz::Handle<fz::GameObject>&)>;
void needEntries(const char* name, const ObjectList& list, std::size_t used,
                 std::vector<std::string>& problems, const EntryRule& rule = {});

// ---- the step handler ---------------------------------------------------------------------------

// The base of every experiment's step handler, a component on each of its experiment's targets.
// The handler names its scene manager and provides
//   static const Rows rows;   // the step table, tested on every contact
//   void startUp();           // the start-up chain, run once per scene
// and registers with registerStepHandler(t), which brings the required "manager" field.
//
// Several targets carry the same handler and all start in the same frame; only the scene's first
// one runs the start-up, so that it is seen and heard once, and gives the scene its answer to
// presses that do nothing now (NotYet.h). A handler without its manager does nothing (the
// content check reports it).
template <class Handler, class Manager>
class StepHandler : public fz::Component {
 public:
  fz::Handle<Manager> manager;

  void Start() override {
    if (!manager || engine().template findObjectOfType<Handler>() != this) return;
    self().startUp();
    // On the manager's object, which stays in the scene whatever the chains hide.
    NotYet& notYet = manager->gameObject().template addComponent<NotYet>();
    notYet.isTarget = [](const fz::GameObject& object) {
      return object.template getComponent<Handler>() != nullptr;
    };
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

  // A step's opening (see the top of this file): the indicator hidden, "Clicked", the item out
  // of play and held by the returned chain until it ends (for good with HeldForGood).
  fz::Chain step(const Contact& c, ObjectRef indicator, unsigned ways,
                 Click click = Click::Clicked) {
    hide(indicator);
    return takeAndHold(c, ways, click);
  }
  fz::Chain step(const Contact& c, IndicatorPicture indicator, unsigned ways,
                 Click click = Click::Clicked) {
    hidePicture(indicator.object);
    return takeAndHold(c, ways, click);
  }

 private:
  Handler& self() { return static_cast<Handler&>(*this); }

  fz::Chain takeAndHold(const Contact& c, unsigned ways, Click click) {
    if (click == Click::Clicked) playSound("Clicked");
    takeOut(c, ways);
    holdForStep(c.item());
    if (ways & HeldForGood) return chain();
    return chain().atEnd([c] { handBack(c.item()); });
  }
};

// Registers what the base declares; call it first in the handler's FZ_REGISTER. It brings the
// content check of the handler's tables against its scene (StepTableCheck.h); a handler with a
// table besides `rows`, which its own OnTriggerEnter2D dispatches, names it there too:
//   registerStepHandler(t, RcCollision::tyreRows);
template <class Handler, class... MoreTables>
fz::TypeBuilder<Handler>& registerStepHandler(fz::TypeBuilder<Handler>& t,
                                              const MoreTables&... more) {
  using ManagerHandle = decltype(Handler::manager);
  t.field("manager", static_cast<ManagerHandle Handler::*>(&Handler::manager), fz::required);
  // The tables are built after the registry: keep where they are, read them at the check.
  return t.check([tables = std::make_tuple(&more...)](const Handler& handler,
                                                      std::vector<std::string>& problems) {
    const auto carries = [](const fz::GameObject& o) { return o.getComponent<Handler>(); };
    if (!StepTableCheck::firstOfItsScene(handler.gameObject(), carries)) return;
    StepTableCheck check(handler.gameObject().scene(),
                         fz::ComponentRegistry::instance().nameOf(typeid(Handler)), carries,
                         problems);
    check.table(Handler::rows);
    std::apply([&check](const auto*... table) { (check.table(*table), ...); }, tables);
  });
}

}  // namespace fizzy
