#include "experiments/volcano/VolcanoCollision.h"

namespace fizzy {

FZ_REGISTER(VolcanoCollision) {
  registerStepHandler(t);
}

// One line per row, in the order the dispatch tests them; every row wants the item still in
// the child's hand. The dragged clay is a handler too: when it enters the bottle it hears
// "Bottle" touching "Clay", which no row takes.
// clang-format off
const VolcanoCollision::Rows VolcanoCollision::rows = {
    // item          target    flag    then
    {"Baking soda",  "Bottle", usable, &VolcanoCollision::bakingSodaIntoBottle},  // 1
    {"Glue gun",     "Bottle", usable, &VolcanoCollision::glueGunOnBottle},       // 2
    {"Paper",        "Bottle", usable, &VolcanoCollision::paperOnBottle},         // 3
    {"Clay",         "Bottle", usable, &VolcanoCollision::clayOnBottle},          // 4
    {"Vinegar",      "Clay",   usable, &VolcanoCollision::vinegarIntoClay},       // 5
};
// clang-format on

// The links capture the manager's handle and the contact by value. Each chain belongs to this
// handler and stops with it; the manager lives exactly as long as the scene, as the handler does.

void VolcanoCollision::startUp() {
  const fz::Handle<VolcanoManager> m = manager;
  chain()
      // 0.a: the tray slides in
      .link([] { playSound("in"); }, fz::localMoveX(m->Tray, 0, 1.0f))
      // 0.b: then the baking soda (a child who grabs it now stops the chain here)
      .then(slideIn(m->bakingSoda, -580, 0.8f))
      // 0.c
      .link([m] { show(m->Indicator); })
      .run();
}

void VolcanoCollision::bakingSodaIntoBottle(Contact c) {  // row 1
  const fz::Handle<VolcanoManager> m = manager;
  fz::GameObject* item = c.item();
  step(c, m->Indicator, ClearFlag | RemoveIdle | DisableShape)
      // 1.a: over the bottle's mouth
      .link(fz::localMove(item, {-105, 154, 0}, 0.7f))
      // 1.b: tip it
      .link([] { playSound("asset move"); }, fz::localRotate(item, {0, 0, -65}, 0.7f))
      // 1.c: pour; the soda heap grows in the bottle
      .link(
          [m] {
            playEffect(m->SodaParticle);
            playSound("powder");
          },
          fz::scale(m->SodaLayer, {0.6f, 0.6f, 0.6f}, 1.0f).delay(1.0f))
      // 1.d: stop pouring, stand it up
      .link(
          [m] {
            stopSound("powder");
            stopEffect(m->SodaParticle);
          },
          fz::localRotate(item, {0, 0, 0}, 0.7f))
      // 1.e: away to the left
      .link([] { playSound("out"); }, fz::moveX(item, -30, 0.5f))
      // 1.f, 1.g: the glue gun slides in
      .link([c] { putAway(c.item()); })
      .then(slideInAndArm(m->GlueGun, 550, 1.0f, m->Indicator))
      .run();
}

void VolcanoCollision::glueGunOnBottle(Contact c) {  // row 2
  const fz::Handle<VolcanoManager> m = manager;
  fz::GameObject* item = c.item();
  step(c, m->Indicator, ClearFlag | RemoveIdle | DisableShape)
      // 2.a: to the foot of the bottle
      .link(fz::localMove(item, {79, -345, 0}, 0.7f))
      // 2.b: run the glue along it (nothing waits for the fill)
      .link([] { playSound("glue"); }, fz::localMove(item, {194, -341, 0}, 1.0f))
      .along(fz::fill(imageOf(m->Glue), 1, 1.0f))
      // 2.c: away to the right
      .link(fz::moveX(item, 25, 0.7f))
      // 2.d: the tray makes room
      .link([c] { putAway(c.item()); }, fz::localMoveX(m->Tray, -200, 1.0f))
      // 2.e, 2.f: the paper slides in
      .then(slideInAndArm(m->paper, 490, 1.0f, m->Indicator2))
      .run();
}

void VolcanoCollision::paperOnBottle(Contact c) {  // row 3
  const fz::Handle<VolcanoManager> m = manager;
  step(c, m->Indicator2, DestroyDrag | RemoveIdle | DisableShape)
      // 3.a: round the bottle
      .link(fz::localMove(c.item(), {-194, -144, 0}, 0.7f))
      // 3.b: its shape back on (it is no longer an item); 3.b, 3.c: the clay slides in
      .link([c] { enableShape(c.item()); })
      .then(slideInAndArm(m->Clay, 490, 1.0f, m->Indicator2))
      .run();
}

void VolcanoCollision::clayOnBottle(Contact c) {  // row 4
  const fz::Handle<VolcanoManager> m = manager;
  step(c, m->Indicator2, DestroyDrag | RemoveIdle | DisableShape)
      // 4.a: over the paper
      .link(fz::localMove(c.item(), {-194, -148, 0}, 0.7f))
      // 4.b: paper and clay join the tray, which carries them back; the clay takes the vinegar
      .link(
          [m, c] {
            setParent(m->paper, m->Tray);
            setParent(m->Clay, m->Tray);
            enableShape(c.item());
          },
          fz::localMoveX(m->Tray, 0, 0.7f))
      // 4.c, 4.d: the vinegar slides in
      .then(slideInAndArm(m->vinegar, 540, 1.0f, m->Indicator))
      .run();
}

void VolcanoCollision::vinegarIntoClay(Contact c) {  // row 5
  const fz::Handle<VolcanoManager> m = manager;
  fz::GameObject* item = c.item();
  step(c, m->Indicator, ClearFlag | RemoveIdle | DisableShape)
      // 5.a: over the crater
      .link(fz::localMove(item, {139, 114, 0}, 0.7f))
      // 5.b: tip it
      .link([] { playSound("asset move"); }, fz::localRotate(item, {0, 0, 75}, 0.7f))
      // 5.c: pour for 2 s, then stand it up
      .link(
          [m] {
            playSound("fill");
            playEffect(m->VinegarParticle);
          },
          fz::localRotate(item, {0, 0, 0}, 0.7f).delay(2.0f))
      // 5.d: away to the right
      .link(
          [m] {
            stopSound("fill");
            stopEffect(m->VinegarParticle);
          },
          fz::moveX(item, 30, 0.5f))
      // 5.e: the eruption: smoke, then the lava runs down
      .link(
          [m, c] {
            putAway(c.item());
            playSound("powder");
            playEffect(m->smoke);
          },
          fz::fill(imageOf(m->lava), 1, 5.0f).delay(1.0f))
      // 5.f: the end; the smoke goes on until the scene ends
      .link([m] {
        stopSound("powder");
        theEnd(m->FireWorks, m->next);
      })
      .run();
}

}  // namespace fizzy
