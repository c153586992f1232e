#include "experiments/rcboat/RcCollision.h"

#include "interaction/TweenHelper.h"

namespace fizzy {

FZ_REGISTER(RcCollision) {
  registerStepHandler(t, RcCollision::tyreRows);
}

// One line per row, in the order the dispatch tests them; every row wants the item still in the
// child's hand, and the rows that share their names wait for their own Counter value. Counter
// changes only in the chains, never during a dispatch, so a contact matches at most one row.
// The drill, the straws and the glue gun are taken without "Clicked"; the parts and the tyres
// with it.
// clang-format off
const RcCollision::Rows RcCollision::rows = {
    // item       target     flag    Counter       then
    {"Drill",    "Bottle",  usable, counterIs(0), drill({0, {180, -253, 0}, 117, 190})},    // 1
    {"Drill",    "Bottle",  usable, counterIs(1), drill({1, {180, -452, 0}, 117, 190})},    // 2
    {"Drill",    "Bottle",  usable, counterIs(2), drill({2, {-180, -253, 0}, -117, -190})}, // 3
    {"Drill",    "Bottle",  usable, counterIs(3), drill({3, {-192, -462, 0}, -117, -190})}, // 4
    {"Straw1",   "Bottle",  usable, straw({{-200, -197, 0}, &RcManager::straw2, false})},   // 5
    {"Straw2",   "Bottle",  usable, straw({{-200, -399, 0}, &RcManager::Glue, true})},      // 6
    {"Glue Gun", "Bottle",  usable, counterIs(0),
     glue({{-148, -214, 0}, &RcManager::GlueLayer1, -253, 0.8f, AfterGlue::NextBead})},       // 7
    {"Glue Gun", "Bottle",  usable, counterIs(1),
     glue({{-142, -410, 0}, &RcManager::GlueLayer2, -454, 0.8f, AfterGlue::NextBead})},       // 8
    {"Glue Gun", "Bottle",  usable, counterIs(2),
     glue({{-24, -203, 0}, &RcManager::GlueLayer3, -250, 0.8f, AfterGlue::NextBead})},        // 9
    {"Glue Gun", "Bottle",  usable, counterIs(3),
     glue({{-24, -404, 0}, &RcManager::GlueLayer4, -459, 0.8f, AfterGlue::ToMountingArea})},  // 10
    {"Glue Gun", "Collide", usable, counterIs(0),
     glue({{-85, -329, 0}, &RcManager::GlueLayer5, -367, 0.7f, AfterGlue::BackToWait})},      // 11
    {"Glue Gun", "Collide", usable, counterIs(1),
     glue({{-80, -236, 0}, &RcManager::GlueLayer6, -273, 0.7f, AfterGlue::Leave})},           // 12
    {"Battery",  "Collide", usable, part({{4, -285, 0}, &RcManager::Motor, false})},          // 13
    {"Motor",    "Collide", usable, part({{4, -180, 0}, &RcManager::fan, true})},             // 14
    {"fan",      "Collide", usable, part({{0, -112, 0}, nullptr, false})},                    // 15
};

// The tyres: whichever tyre arrives k-th goes to slot k.
const ItemNamePartRows<RcCollision> RcCollision::tyreRows = {
    // item contains  target    flag    Counter       then
    {"Tyre",         "Bottle", usable, counterIs(0), tyre({0, {-114, -200, 0}, true})},   // 16
    {"Tyre",         "Bottle", usable, counterIs(1), tyre({1, {-113, -400, 0}, true})},   // 17
    {"Tyre",         "Bottle", usable, counterIs(2), tyre({2, {108, -194, 0}, false})},   // 18
    {"Tyre",         "Bottle", usable, counterIs(3), tyre({3, {108, -400, 0}, false})},   // 19
};
// clang-format on

void RcCollision::OnTriggerEnter2D(fz::Collider2D& other) {
  StepHandler::OnTriggerEnter2D(other);          // rows 1 to 15
  if (manager) tyreRows.dispatch(*this, other);  // rows 16 to 19
}

RcCollision::Action RcCollision::drill(HoleRow row) {
  return [row](RcCollision& h, Contact c) { h.drillHole(c, row); };
}
RcCollision::Action RcCollision::straw(StrawRow row) {
  return [row](RcCollision& h, Contact c) { h.pushStraw(c, row); };
}
RcCollision::Action RcCollision::glue(GlueRow row) {
  return [row](RcCollision& h, Contact c) { h.layBead(c, row); };
}
RcCollision::Action RcCollision::part(PartRow row) {
  return [row](RcCollision& h, Contact c) { h.placePart(c, row); };
}
RcCollision::Action RcCollision::tyre(TyreRow row) {
  return [row](RcCollision& h, Contact c) { h.fitTyre(c, row); };
}

// The links capture the manager's handle and the contact by value. Each chain belongs to this
// handler and stops with it; the manager lives exactly as long as the scene, as the handler does.

void RcCollision::startUp() {
  const fz::Handle<RcManager> m = manager;
  chain()
      .then(slideIn(m->Bottle, 0, 1.0f))                       // 0.a: the bottle
      .then(slideInAndArm(m->Drill, 550, 1.0f, m->Indicator))  // 0.b, 0.c: the drill
      .run();
}

// ---- drilling, rows 1 to 4 -----------------------------------------------------------------

namespace {

// The drill's pulse: paused during holes 1 and 2, gone for good from hole 3 on, with its helper.
void removeScaleHelper(fz::GameObject* drill) {
  if (!drill) return;
  if (auto* helper = drill->getComponent<TweenScaleHelper>()) drill->engine().destroy(*helper);
}

// Holes 3 and 4 are on the left: the drill turns round on its way there.
ChainPiece turnRoundIf(bool onTheLeft, fz::GameObject* drill) {
  return [onTheLeft, d = fz::Handle<fz::GameObject>(drill)](fz::Chain c) {
    return onTheLeft ? std::move(c).along(fz::scaleX(d, -1, 0.5f)) : std::move(c);
  };
}

}  // namespace

void RcCollision::drillHole(Contact c, const HoleRow& row) {
  const fz::Handle<RcManager> m = manager;
  fz::GameObject* drill = c.item();
  const int k = row.k;
  const bool idleKept = k < 2;  // paused during holes 1 and 2, removed at hole 3
  // r.a: hold (hole 3: and remove, with the drill's scale helper)
  fz::Chain steps = step(c, m->Indicator,
                         k == 2 ? ClearFlag | RemoveIdle | DisableShape : ClearFlag | DisableShape,
                         Click::Silent);
  if (k == 2) removeScaleHelper(drill);
  std::move(steps)
      // r.a: beside the hole
      .link(fz::localMove(drill, row.P, 0.7f))
      .then(turnRoundIf(k >= 2, drill))
      // r.b: the bit goes in
      .link(
          [c, idleKept] {
            if (idleKept) pauseIdle(c.item());
            playSound("powder");
          },
          fz::localMoveX(drill, row.X1, 0.8f))
      // r.c: and comes out; there is the hole
      .link([m, k] { show(m->hole(k)); }, fz::localMoveX(drill, row.X2, 0.7f))
      .then(k < 3 ? drillWaits(c, idleKept) : drillLeaves(c))
      .run();
}

// r.d, holes 1 to 3: the drill waits beside the bottle for the next hole.
ChainPiece RcCollision::drillWaits(Contact c, bool idleKept) {
  const fz::Handle<RcManager> m = manager;
  return [m, c, idleKept](fz::Chain steps) {
    return std::move(steps).link([m, c, idleKept] {
      show(m->Indicator);
      if (idleKept) resumeIdle(c.item());
      stopSound("powder");
      m->Counter += 1;
      enableShape(c.item());
    });
  };
}

// 4.d to 4.f: the last hole; the drill goes, the first straw comes.
ChainPiece RcCollision::drillLeaves(Contact c) {
  const fz::Handle<RcManager> m = manager;
  return [m, c](fz::Chain steps) {
    return std::move(steps)
        .link(
            [m] {
              stopSound("powder");
              m->Counter = 0;
              playSound("out");
            },
            fz::moveX(c.item(), -30, 0.8f))  // world x: far off to the left; its shape stays off
        .link([m, c] {
          hide(c.item());
          playEffect(m->FireWorks);
        })
        .then(slideIn(m->straw1, -570, 1.0f))
        .link([m] { show(m->Indicator); });  // straw1's shape is on from the start
  };
}

// ---- the straws, rows 5 and 6 --------------------------------------------------------------

void RcCollision::pushStraw(Contact c, const StrawRow& row) {
  const fz::Handle<RcManager> m = manager;
  fz::GameObject* straw = c.item();
  fz::GameObject* nextItem = (m.get()->*row.nextItem).get();
  const bool fireworks = row.fireworks;
  fz::Chain steps = step(c, m->Indicator, ClearFlag | RemoveIdle | DisableShape, Click::Silent);
  sendToBack(straw);
  std::move(steps)
      // r.a: at the hole; r.b: through the bottle
      .link(fz::localMove(straw, row.P, 0.7f))
      .link([] { playSound("in"); }, fz::localMoveX(straw, 0, 0.7f))
      // r.c: the last straw's fireworks; the next item slides in; r.d: its shape on
      .link([m, fireworks] {
        if (fireworks) playEffect(m->FireWorks);
      })
      .then(slideInAndArm(nextItem, -570, 1.0f, m->Indicator))
      .run();
}

// ---- the glue, rows 7 to 12 ----------------------------------------------------------------

void RcCollision::layBead(Contact c, const GlueRow& row) {
  const fz::Handle<RcManager> m = manager;
  fz::GameObject* gun = c.item();
  fz::GameObject* bead = (m.get()->*row.layer).get();
  // The last bead takes the gun's idle animation away; the others pause it while they glue.
  const bool idleKept = row.after != AfterGlue::Leave;
  step(c, m->Indicator, idleKept ? ClearFlag | DisableShape : ClearFlag | RemoveIdle | DisableShape,
       Click::Silent)
      // r.a: the nozzle at the top of the bead
      .link(fz::localMove(gun, row.P, 0.7f))
      // r.b: down along it, the bead filling behind
      .link(
          [c, idleKept] {
            if (idleKept) pauseIdle(c.item());
            playSound("glue");
          },
          fz::localMoveY(gun, row.Y, row.seconds))
      .along(fz::fill(imageOf(bead), 1, row.seconds))
      .then(afterBead(c, row.after))
      .run();
}

ChainPiece RcCollision::afterBead(Contact c, AfterGlue after) {
  const fz::Handle<RcManager> m = manager;
  return [m, c, after](fz::Chain steps) {
    fz::GameObject* gun = c.item();
    switch (after) {
      case AfterGlue::NextBead:  // 7.c to 9.d: back beside the bottle for the next bead
        return std::move(steps).link(fz::localMoveX(gun, -266, 0.7f)).link([m, c] {
          resumeIdle(c.item());
          show(m->Indicator);
          m->Counter += 1;
          enableShape(c.item());
        });
      case AfterGlue::ToMountingArea:  // 10.c to 10.e: the mounting area becomes the target
        return std::move(steps)
            .link(fz::localMoveX(gun, -266, 0.7f))
            .link([m] { m->Counter = 0; }, fz::localMove(gun, {-506, -80, 0}, 0.8f))
            .link([m, c] {
              resumeIdle(c.item());
              show(m->Indicator);
              enableShape(m->Collider);
              disableShape(m->Bottle);
              enableShape(c.item());
            });
      case AfterGlue::BackToWait:  // 11.c, 11.d: back to its waiting place for the last bead
        return std::move(steps)
            .link([m] { m->Counter += 1; }, fz::localMoveX(gun, -570, 1.0f))
            .link([m, c] {
              resumeIdle(c.item());
              show(m->Indicator);
              enableShape(c.item());
            });
      case AfterGlue::Leave:  // 12.c to 12.e: the gun goes (its shape stays off), the battery comes
        return std::move(steps)
            .link(
                [m] {
                  m->Counter = 0;
                  playEffect(m->FireWorks);
                },
                fz::moveX(gun, -30, 1.0f))  // world x
            .then(slideInAndArm(m->battairi, -570, 1.0f, m->Indicator));
    }
    return steps;
  };
}

// ---- the battery, the motor and the fan, rows 13 to 15 --------------------------------------

void RcCollision::placePart(Contact c, const PartRow& row) {
  const fz::Handle<RcManager> m = manager;
  const bool isFan = row.nextItem == nullptr;
  fz::GameObject* nextItem = isFan ? m->tyre(0) : (m.get()->*row.nextItem).get();
  const bool spark = row.spark;
  step(c, m->Indicator, ClearFlag | RemoveIdle | DisableShape)
      // r.a: onto the mounting area
      .link(fz::localMove(c.item(), row.P, 0.7f))
      // r.b: the motor's sparks; the next item slides in
      .link([m, spark] {
        if (spark) playEffect(m->spark);
      })
      .then(slideIn(nextItem, -570, 1.0f))
      // r.c: after the fan the mounting area is done and the bottle takes the tyres
      .link([c, isFan] {
        if (isFan) disableShape(c.target());
      })
      .then(armNext(m->Indicator, nextItem, isFan ? m->Bottle : nullptr))
      .run();
}

// ---- the tyres, rows 16 to 19 ----------------------------------------------------------------

void RcCollision::fitTyre(Contact c, const TyreRow& row) {
  const fz::Handle<RcManager> m = manager;
  fz::Chain steps = step(c, m->Indicator, ClearFlag | RemoveIdle | DisableShape);
  if (row.firstSibling) sendToBack(c.item());
  std::move(steps)
      // r.a: into slot k
      .link(fz::localMove(c.item(), row.P, 0.7f))
      .then(row.k < 3 ? nextTyre(row.k + 1) : boatDone())
      .run();
}

// r.b, r.c, slots 0 to 2: the next tyre slides in.
ChainPiece RcCollision::nextTyre(int k) {
  const fz::Handle<RcManager> m = manager;
  return [m, k](fz::Chain steps) {
    return std::move(steps)
        .link([m] { m->Counter += 1; })
        .then(slideInAndArm(m->tyre(k), -570, 1.0f, m->Indicator));
  };
}

// 19.b: the boat is done.
ChainPiece RcCollision::boatDone() {
  const fz::Handle<RcManager> m = manager;
  return [m](fz::Chain steps) {
    return std::move(steps).link([m] {
      m->Counter = 0;
      theEnd(m->FireWorks, m->next);
    });
  };
}

}  // namespace fizzy
