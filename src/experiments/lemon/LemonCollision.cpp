#include "experiments/lemon/LemonCollision.h"

#include "platform/core/Engine.h"

namespace fizzy {

FZ_REGISTER(LemonCollision) {
  registerStepHandler(t).field("loading", &LemonCollision::loading, fz::required);
}

namespace {

using H = LemonCollision;
using L = H::List;
using Row = StepRow<H>;
using Contact = fizzy::Contact<H>;
using fz::Handle;

// The items slide in to here, one at a time, left of the lemons.
constexpr float kWaitingX = -570;

// clang-format off
// Rows 1 to 6. The nail or coin goes over its place in the lemon, then down into it.
const H::PushIn kPushIns[] = {
    // hides  place             juice            depth  next            shows  also armed
    {0, {-319,   -7, 0}, &LemonManager::lemon1,  -86, {L::Nails, 1}, 1, {}},                            // 1
    {1, {  52, -232, 0}, &LemonManager::lemon2, -311, {L::Nails, 2}, 2, {}},                            // 2
    {2, { 414,   13, 0}, &LemonManager::lemon3,  -80, {L::Coins, 0}, 0, {}},                            // 3
    {0, {-188,  -22, 0}, &LemonManager::lemon4,  -73, {L::Coins, 1}, 1, {}},                            // 4
    {1, { 183, -252, 0}, &LemonManager::lemon5, -303, {L::Coins, 2}, 2, {}},                            // 5
    {2, { 542,  -15, 0}, &LemonManager::lemon6,  -74, {L::Plaas, 0}, 0, {{L::Plaas, 0}, {L::Nails, 0}}}, // 6
};

// Rows 7 to 16. The clip or wire lands in its place; the next one slides in, and the shapes of
// the next item and of the target it goes onto come on.
const H::Attach kAttaches[] = {
    // hides  place          next            shows  shapes enabled                  ad break
    {0, {-328, -134, 0}, {L::Plaas, 1}, 1, {{L::Plaas, 1}, {L::Nails, 1}}, false},  // 7
    {1, {  44, -358, 0}, {L::Plaas, 2}, 2, {{L::Plaas, 2}, {L::Nails, 2}}, false},  // 8
    {2, { 404, -127, 0}, {L::Plaas, 3}, 0, {{L::Plaas, 3}, {L::Coins, 0}}, false},  // 9
    {0, {-162, -135, 0}, {L::Plaas, 4}, 1, {{L::Plaas, 4}, {L::Coins, 1}}, false},  // 10
    {1, { 209, -368, 0}, {L::Plaas, 5}, 2, {{L::Plaas, 5}, {L::Coins, 2}}, false},  // 11
    {2, { 568, -136, 0}, {L::Wires, 0}, 0, {{L::Wires, 0}, {L::Plaas, 1}}, true},   // 12
    {0, {-171, -306, 0}, {L::Wires, 1}, 1, {{L::Wires, 1}, {L::Plaas, 5}}, false},  // 13
    {1, { 435, -306, 0}, {L::Wires, 2}, 0, {{L::Wires, 2}, {L::Plaas, 3}}, false},  // 14
    {0, { -10, -190, 0}, {L::Wires, 3}, 2, {{L::Wires, 3}, {L::Plaas, 2}}, false},  // 15
    {2, { 232, -182, 0}, {L::BulbOff},  3, {{L::BulbOff}, {}},            false},   // 16
};
// clang-format on

bool usableItem(const Contact& c) {
  const Drag* drag = c.drag();
  return drag && drag->isColide;
}

Row::Action pushInStep(int row) {
  return [row](H& h, Contact c) { h.pushIn(c, kPushIns[row - 1]); };
}
Row::Action connectorStep(int row) {
  return [row](H& h, Contact c) { h.attach(c, kAttaches[row - 7], H::Family::Connector); };
}
Row::Action wireStep(int row) {
  return [row](H& h, Contact c) { h.attach(c, kAttaches[row - 7], H::Family::Wire); };
}
Row::Action bulbStep() {
  return [](H& h, Contact c) { h.bulbIntoHolder(c); };
}
// Rows 7 to 14 say "plasss" in the debug log as soon as both names match, before the flag is
// tested: the row is written without the table's flag test and tests it here.
Row::Action plasss(Row::Action then) {
  return [then](H& h, Contact c) {
    h.engine().log().info("plasss");
    if (usableItem(c)) then(h, c);
  };
}

}  // namespace

// One line per row, in the order the dispatch tests them. Every row wants the item still in the
// child's hand; rows 7 to 14 test that themselves, after their log line.
// clang-format off
const LemonCollision::Rows LemonCollision::rows = {
    // item         target     flag     then
    {"Nail 1",     "Lemon 1", usable,  pushInStep(1)},                  // 1
    {"Nail 2",     "Lemon 2", usable,  pushInStep(2)},                  // 2
    {"Nail 3",     "Lemon 3", usable,  pushInStep(3)},                  // 3
    {"Coin 1",     "Lemon 1", usable,  pushInStep(4)},                  // 4
    {"Coin 2",     "Lemon 2", usable,  pushInStep(5)},                  // 5
    {"Coin 3",     "Lemon 3", usable,  pushInStep(6)},                  // 6
    {"Plaas 1",    "Nail 1",  anyFlag, plasss(connectorStep(7))},       // 7
    {"Plaas 2",    "Nail 2",  anyFlag, plasss(connectorStep(8))},       // 8
    {"Plaas 3",    "Nail 3",  anyFlag, plasss(connectorStep(9))},       // 9
    {"Plaas 4",    "Coin 1",  anyFlag, plasss(connectorStep(10))},      // 10
    {"Plaas 5",    "Coin 2",  anyFlag, plasss(connectorStep(11))},      // 11
    {"Plaas 6",    "Coin 3",  anyFlag, plasss(connectorStep(12))},      // 12
    {"Wire 1",     "Plaas 2", anyFlag, plasss(wireStep(13))},           // 13
    {"Wire 1 (1)", "Plaas 6", anyFlag, plasss(wireStep(14))},           // 14
    {"Wire 1 (2)", "Plaas 4", usable,  wireStep(15)},                   // 15
    {"Wire 1 (3)", "Plaas 3", usable,  wireStep(16)},                   // 16
    {"BulbOff",    "Bulb",    usable,  bulbStep()},                     // 17
};
// clang-format on

fz::GameObject* LemonCollision::in(Slot slot) const {
  const LemonManager* m = manager.get();
  if (!m) return nullptr;
  switch (slot.list) {
    case List::None:
      return nullptr;
    case List::Nails:
      return objectAt(m->Nails, slot.index);
    case List::Coins:
      return objectAt(m->Coins, slot.index);
    case List::Plaas:
      return objectAt(m->Plaas, slot.index);
    case List::Wires:
      return objectAt(m->Wires, slot.index);
    case List::BulbOff:
      return m->BulbOff.get();
  }
  return nullptr;
}

fz::GameObject* LemonCollision::indicator(int index) const {
  const LemonManager* m = manager.get();
  return m ? objectAt(m->Indicators, index) : nullptr;
}

// The links capture handles and the contact by value. Each chain belongs to this handler and
// stops with it; the manager lives exactly as long as the scene, as the handler does.

void LemonCollision::startUp() {
  const LemonManager& m = *manager.get();
  chain()
      // 0.a to 0.c: lemons 3, 2 and 1 slide in from the right
      .then(slideIn(objectAt(m.Lemons, 2), 470, 1.0f))
      .then(slideIn(objectAt(m.Lemons, 1), 105, 1.0f))
      .then(slideIn(objectAt(m.Lemons, 0), -260, 1.0f))
      // 0.d, 0.e: "Nail 1" slides in; the first hand shows and the nail can be taken
      .then(slideInAndArm(objectAt(m.Nails, 0), kWaitingX, 1.0f, indicator(0)))
      .run();
}

// Rows 1 to 6. The nail or coin stays an item (it keeps its Drag), but the step keeps holding it
// for good: presses on it are ignored from now on. Otherwise, once a later step switches its
// shape back on as a clip's target, the child could pull it out of its lemon and push it in
// again, which would play this chain a second time and send the next item back out to the
// waiting place after it had been used.
void LemonCollision::pushIn(Contact c, const PushIn& row) {
  fz::GameObject* item = c.item();
  const Handle<fz::ParticleSystem> juice = manager.get()->*row.effect;
  const Handle<fz::GameObject> shows(indicator(row.shows));
  const Handle<fz::GameObject> armed0(in(row.alsoArmed[0])), armed1(in(row.alsoArmed[1]));
  step(c, indicator(row.hides), ClearFlag | RemoveIdle | DisableShape | HeldForGood, Click::Silent)
      // r.a: over its place in the lemon
      .link(fz::localMove(item, row.place, 0.7f))
      // r.b: behind the lemon's skin and down into it, with a squirt of juice (first among its
      // parent's children, it is drawn behind the lemon, which is drawn on the items' own layer)
      .link(
          [c, juice] {
            sendToBack(c.item());
            playSound("asset move");
            playEffect(juice);
          },
          fz::localMoveY(item, row.depth, 0.7f))
      // r.c: the next item slides in
      .then(slideIn(in(row.next), kWaitingX, 1.0f))
      // r.d: its hand shows (row 6 also arms the first clip and its nail)
      .link([shows, armed0, armed1] {
        show(shows);
        enableShape(armed0);
        enableShape(armed1);
      })
      .run();
}

// Rows 7 to 16: one chain for clips and wires. A clip clicks on; a wire switches the circuit.
void LemonCollision::attach(Contact c, const Attach& row, Family family) {
  const Handle<fz::GameObject> shows(indicator(row.shows));
  const Handle<fz::GameObject> armed0(in(row.armed[0])), armed1(in(row.armed[1]));
  const Handle<fz::GameObject> adBreak = row.adBreak ? loading : Handle<fz::GameObject>();
  step(c, indicator(row.hides), DestroyDrag | DisableShape | RemoveIdle | DisableTargetShape,
       family == Family::Connector ? Click::Clicked : Click::Silent)
      // r.a: onto its nail, coin or clip
      .link(fz::localMove(c.item(), row.place, 0.7f))
      // r.b: the next one slides in
      .link([family] {
        if (family == Family::Wire) playSound("switch");
      })
      .then(slideIn(in(row.next), kWaitingX, 1.0f))
      // r.c: its hand shows, its shape and its target's come on; after the last clip the
      // advertisement break starts, over the wire that has just arrived
      .link([shows, armed0, armed1, adBreak] {
        show(shows);
        enableShape(armed0);
        enableShape(armed1);
        show(adBreak);
      })
      .run();
}

void LemonCollision::bulbIntoHolder(Contact c) {  // row 17
  const fz::Handle<LemonManager> m = manager;
  step(c, indicator(3), DestroyDrag | DisableShape | RemoveIdle | DisableTargetShape, Click::Silent)
      // 17.a: into the holder
      .link(fz::localMove(c.item(), {126, -110, 0}, 0.7f))
      // 17.b: it lights up: sparks, fireworks, "bulb", and the next button
      .link([m] {
        playEffect(m->spark);
        show(m->BulbOn);
        theEnd(m->FireWorks, m->next, "bulb");
      })
      .run();
}

}  // namespace fizzy
