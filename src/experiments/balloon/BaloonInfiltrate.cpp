#include "experiments/balloon/BaloonInfiltrate.h"

#include "flow/SettingController.h"
#include "platform/nodes/Button.h"

namespace fizzy {

FZ_REGISTER(BaloonInfiltrate) {
  registerStepHandler(t).method("FunnelOpen", &BaloonInfiltrate::FunnelOpen);
}

// One line per row, in the order the dispatch tests them; every row wants the item still in
// the child's hand. The balloon is a handler too: when the child carries it onto the bottle it
// hears "Bottle" touching "Baloon", which no row takes. It becomes an item only once the funnel
// is lifted (FunnelOpen).
// clang-format off
const BaloonInfiltrate::Rows BaloonInfiltrate::rows = {
    // item               target    flag    then
    {"Vinegar botle",     "Bottle", usable, &BaloonInfiltrate::vinegarIntoBottle},  // 1
    {"Spoon",             "Bowl",   usable, &BaloonInfiltrate::spoonIntoBowl},      // 2
    {"Spoon",             "Baloon", usable, &BaloonInfiltrate::spoonOverBalloon},   // 3
    {madeItem("Baloon"),  "Bottle", usable, &BaloonInfiltrate::balloonOnBottle},    // 4
};
// clang-format on

namespace {
fz::Button* buttonOf(const fz::Handle<fz::GameObject>& object) {
  return object ? object->getComponent<fz::Button>() : nullptr;
}
}  // namespace

// The hints of this scene are also their items' `ind`, whose object the item keeps active, so a
// step hides the hint's picture (pictureOf). Only the balloon's step says "Clicked".
//
// The links capture the manager's handle and the contact by value. Each chain belongs to this
// handler and stops with it; the manager lives exactly as long as the scene, as the handler does.

void BaloonInfiltrate::startUp() {
  const fz::Handle<BaloonManager> m = manager;
  chain()
      .then(slideIn(m->bottle, -427, 1.0f))  // 1: the bottle
      .then(slideIn(m->vinegar, 448, 1.0f))  // 2: the vinegar beside it
      .link([m] {                            // 3: now it can be taken
        show(m->VinegarINd);
        enableDrag(m->vinegar);
      })
      .run();
}

void BaloonInfiltrate::vinegarIntoBottle(Contact c) {  // row 1
  const fz::Handle<BaloonManager> m = manager;
  fz::GameObject* item = c.item();
  step(c, pictureOf(m->VinegarINd), ClearFlag, Click::Silent)
      // 1.a: over the bottle's mouth
      .link(fz::localMove(item, {-216, 310, 0}, 0.34f))
      // 1.b: tip it
      .link([] { playSound("asset move"); }, fz::localRotate(item, {0, 0, 75}, 0.6f))
      // 1.c: pour; the bottle fills
      .link(
          [m] {
            playEffect(m->Vinegar);
            playSound("fill");
          },
          fz::fill(imageOf(m->bottleFill), 1, 2.0f).delay(1.0f))
      // 1.d: stop pouring (the pause panel must not bring "fill" back), stand it up
      .link(
          [m] {
            stopEffect(m->Vinegar);
            stopSound("fill");
            if (auto* settings = m->engine().findObjectOfType<SettingController>())
              settings->forgetLoopSounds();
          },
          fz::localRotate(item, {0, 0, 0}, 0.6f))
      // 1.e: away to the right
      .link([] { playSound("out"); }, fz::moveX(item, 30, 0.5f))
      // 1.f: the bowl of baking soda slides in
      .link([c] { putAway(c.item()); })
      .then(slideIn(m->BakingSoda, -53, 1.0f))
      // 1.g, 1.h: the balloon, then the spoon
      .then(slideIn(m->baloon, 350, 0.7f))
      .then(slideIn(m->spoon, -58, 0.7f))
      // 1.i: the spoon can be taken to the bowl
      .link([m] {
        enableShape(m->spoon);
        enableShape(m->BakingSoda);
        enableDrag(m->spoon);
        show(m->SpoonInd);
      })
      .run();
}

void BaloonInfiltrate::spoonIntoBowl(Contact c) {  // row 2
  const fz::Handle<BaloonManager> m = manager;
  fz::GameObject* item = c.item();
  step(c, pictureOf(m->SpoonInd), DisableTargetShape | ClearFlag, Click::Silent)
      // 2.a: into the soda
      .link(fz::localMove(item, {92, -211, 0}, 0.34f))
      // 2.b: a heap of soda on the spoon
      .link([] { playSound("asset move"); }, fz::scale(m->spoonLayer, {1, 1, 1}, 0.7f))
      // 2.c: the bowl goes away to the right
      .link([] { playSound("out"); }, fz::moveX(c.target(), 30, 0.7f).delay(1.0f))
      // 2.d: the spoon is to be taken again, now to the balloon; from now on its hint is the one
      // of this second use (the spoon shows its hint whenever it is out of the child's hand, so
      // the hint becomes the spoon's only now, when the spoon can be taken)
      .link([m, c] {
        if (Drag* drag = c.drag()) drag->ind = m->SpoonInd2;
        show(m->SpoonInd2);
        hide(c.target());
        enableShape(m->baloon);
      })
      .run();
}

void BaloonInfiltrate::spoonOverBalloon(Contact c) {  // row 3
  const fz::Handle<BaloonManager> m = manager;
  fz::GameObject* item = c.item();
  step(c, pictureOf(m->SpoonInd2), ClearFlag | DisableShape, Click::Silent)
      // 3.a: over the funnel
      .link(fz::localMove(item, {512, 460, 0}, 0.4f))
      // 3.b: tip it
      .link([] { playSound("asset move"); }, fz::localRotate(item, {0, 0, 15}, 0.4f))
      // 3.c: the soda pours off the spoon; then it stands up again
      .link(
          [m] {
            playEffect(m->Soda);
            playSound("powder");
          },
          fz::localRotate(item, {0, 0, 0}, 0.4f).delay(1.3f))
      .along(fz::scale(m->spoonLayer, {0, 0, 0}, 1.0f))
      // 3.d: away to the right
      .link(
          [m] {
            stopEffect(m->Soda);
            stopSound("powder");
            playSound("out");
          },
          fz::moveX(item, 30, 0.4f))
      // 3.e: the funnel can be opened
      .link([m, c] {
        putAway(c.item());
        setInteractable(m->funnel, true);
        show(m->FunnelInd);
      })
      .run();
}

void BaloonInfiltrate::FunnelOpen() {
  if (!manager) return;
  const fz::Handle<BaloonManager> m = manager;
  fz::Button* button = buttonOf(m->funnel);
  // The button works once: it goes at the end of this frame, and takes no second click before.
  if (!button || !button->interactable) return;
  // F.a: the funnel lifts away
  playSound("Clicked");
  hide(m->FunnelInd);
  button->interactable = false;
  engine().destroy(*button);
  chain()
      .link(fz::moveY(m->funnel, 30, 0.6f))
      // F.b: the balloon becomes an item
      .link([m] {
        makeItem(m->baloon, m->BaloonInd);
        show(m->BaloonInd);
      })
      .run();
}

void BaloonInfiltrate::balloonOnBottle(Contact c) {  // row 4
  const fz::Handle<BaloonManager> m = manager;
  step(c, pictureOf(m->BaloonInd), ClearFlag)
      // 4.a: onto the bottle's mouth
      .link(fz::localMove(c.item(), {-215, 310, 0}, 0.6f))
      // 4.b: fitted on it; the bottle comes down into the middle
      .link(
          [m, c] {
            hide(c.item());
            show(m->readyBaloon1);
            show(m->readyBaloon2);
          },
          fz::localMove(c.target(), {0, -190, 0}, 1.2f).delay(1.0f))
      // 4.c: the fizz blows the balloon up
      .link(
          [m] {
            playEffect(m->SodaParticle);
            playSound("asset move");
          },
          fz::localMoveY(m->readyBaloon1, 474, 4.0f))
      .along(fz::scaleX(m->readyBaloon1, 1.9f, 4.0f))
      .along(fz::scaleY(m->readyBaloon1, 1.6f, 4.0f))
      // 4.d: the end
      .link([m] {
        stopEffect(m->SodaParticle);
        theEnd(m->FireWorks, m->next);
      })
      .run();
}

}  // namespace fizzy
