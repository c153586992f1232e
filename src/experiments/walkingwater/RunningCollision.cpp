#include "experiments/walkingwater/RunningCollision.h"

#include "platform/core/Transform.h"

namespace fizzy {

FZ_REGISTER(RunningCollision) {
  registerStepHandler(t);
}

namespace {

using M = RunningManager;
using Pour = RunningCollision::Pour;
using Dip = RunningCollision::Dip;
using Squeeze = RunningCollision::Squeeze;
using Hang = RunningCollision::Hang;
constexpr auto kClicked = Click::Clicked;
constexpr auto kSilent = Click::Silent;

// Every row takes its item and its target out of play and moves the item to its drop position.
constexpr unsigned kTaken = ClearFlag | DisableShape | DisableTargetShape;
constexpr float kDropSeconds = 0.7f;

// clang-format off
// Jug steps: beaker, drop position, the jug's level after the pour.
const Pour kPours[] = {
    {0, {-211, -5, 0}, 0.8f},
    {1, {-26, -5, 0},  0.6f},
    {2, {178, -5, 0},  0.4f},
    {3, {352, -5, 0},  0.0f},
};
// Dip steps: hand, "Clicked", drop position, bottle, the dropper's layer, the beaker to colour.
const Dip kPurpleDip{4, kClicked, {-275, -119, 0}, &M::PurpleColor, &M::PurpleLayer, 0};
const Dip kRedDip   {5, kClicked, {-390, -126, 0}, &M::RedColor,    &M::RedLayer,    1};
const Dip kGreenDip {6, kSilent,  {-505, -119, 0}, &M::GreenColor,  &M::GreenLayer,  2};
// Squeeze steps: beaker, "Clicked", drop position, drops, layer, tint, tint delay, next bottle.
const Squeeze kPurpleSqueeze{0, kClicked, {-55, -20, 0}, &M::PurpleParticle, &M::PurpleLayer,
                             &M::purpleRang, 0.7f, 5, &M::RedColor};
const Squeeze kRedSqueeze   {1, kSilent,  {141, -32, 0}, &M::RedParticle,    &M::RedLayer,
                             &M::RedRang,    0.8f, 6, &M::GreenColor};
const Squeeze kGreenSqueeze {2, kSilent,  {328, -35, 0}, &M::GreenParticle,  &M::GreenLayer,
                             &M::GreenRang,  0.7f, -1, nullptr};
// Tissue steps: beaker, drop position, the next tissue with its hand and beaker.
const Hang kPurpleHang{0, {61, -59, 0},  &M::RedTissue,   1, 1};
const Hang kRedHang   {1, {250, -62, 0}, &M::GreenTissue, 2, 2};
const Hang kGreenHang {2, {436, -62, 0}, nullptr,        -1, -1};
// clang-format on

fz::GameObject* firstChild(fz::GameObject* object) {
  if (!object || object->transform().childCount() == 0) return nullptr;
  return &object->transform().child(0)->gameObject();
}

}  // namespace

// One line per row, in the order the dispatch tests them; every row wants the item still in
// the child's hand. The jug's rows also want `Counter` to be the beaker's number, so that the
// beakers are filled one after the other.
// clang-format off
const RunningCollision::Rows RunningCollision::rows = {
    // item           target         flag    condition     then
    {"Jug",           "Front1",      usable, counterIs(0), pour(kPours[0])},          // 1
    {"Jug",           "Front2",      usable, counterIs(1), pour(kPours[1])},          // 2
    {"Jug",           "Front3",      usable, counterIs(2), pour(kPours[2])},          // 3
    {"Jug",           "Front4",      usable, counterIs(3), pour(kPours[3])},          // 4
    {"Drop",          "PurpleColor", usable,               dip(kPurpleDip)},          // 5
    {"Drop",          "Front1",      usable,               squeeze(kPurpleSqueeze)},  // 6
    {"Drop",          "RedColor",    usable,               dip(kRedDip)},             // 7
    {"Drop",          "Front2",      usable,               squeeze(kRedSqueeze)},     // 8
    {"Drop",          "GreenColor",  usable,               dip(kGreenDip)},           // 9
    {"Drop",          "Front3",      usable,               squeeze(kGreenSqueeze)},   // 10
    {"PurpleTissue",  "Front1",      usable,               hang(kPurpleHang)},        // 11
    {"RedTissue",     "Front2",      usable,               hang(kRedHang)},           // 12
    {"GreenTissue",   "Front3",      usable,               hang(kGreenHang)},         // 13
};
// clang-format on

StepRow<RunningCollision>::Action RunningCollision::pour(Pour p) {
  return [p](RunningCollision& h, Contact c) { h.pourJug(c, p); };
}
StepRow<RunningCollision>::Action RunningCollision::dip(Dip d) {
  return [d](RunningCollision& h, Contact c) { h.dipDropper(c, d); };
}
StepRow<RunningCollision>::Action RunningCollision::squeeze(Squeeze s) {
  return [s](RunningCollision& h, Contact c) { h.squeezeDropper(c, s); };
}
StepRow<RunningCollision>::Action RunningCollision::hang(Hang h) {
  return [h](RunningCollision& handler, Contact c) { handler.hangTissue(c, h); };
}

// The links capture the manager's handle and the contact by value. Each chain belongs to this
// handler and stops with it; the manager lives exactly as long as the scene, as the handler does.

void RunningCollision::startUp() {
  const fz::Handle<RunningManager> m = manager;
  chain()
      // 1 to 4: the beakers slide in, the far one first
      .then(slideIn(m->beaker(3), 526, 1.0f))
      .then(slideIn(m->beaker(2), 344, 1.0f))
      .then(slideIn(m->beaker(1), 156, 1.0f))
      .then(slideIn(m->beaker(0), -39, 1.0f))
      // 5, 6: then the jug, for the first beaker
      .then(slideInAndArm(m->Jug, -441, 1.0f, m->indicator(0), m->beaker(0)))
      .run();
}

void RunningCollision::pourJug(Contact c, const Pour& p) {  // rows 1 to 4
  const fz::Handle<RunningManager> m = manager;
  fz::GameObject* jug = c.item();
  const int k = p.beaker;
  step(c, m->indicator(k), kTaken, kSilent)
      // to the drop position
      .link(fz::localMove(jug, p.dropAt, kDropSeconds))
      // a: tip it over the beaker
      .link(
          [c] {
            pauseIdle(c.item());
            playSound("asset move");
          },
          fz::localRotate(jug, {0, 0, -65}, 1.0f))
      // b: pour; the beaker fills once the stream has reached it, the jug empties meanwhile
      .link(
          [m] {
            playEffect(m->WaterParticle);
            playSound("fill");
          },
          fz::fill(imageOf(objectAt(m->WaterLayers, k)), 1, 1.0f).delay(1.5f))
      .along(fz::fill(imageOf(m->JugWater), p.jugLevel, 2.0f))
      // c: stand it up
      .link(
          [m] {
            stopSound("fill");
            stopEffect(m->WaterParticle);
          },
          fz::localRotate(jug, {0, 0, 0}, 1.0f))
      // d: one more beaker filled (after the fourth, back to 0); the jug goes back
      .link([m, k] { m->Counter = k < 3 ? m->Counter + 1 : 0; },
            fz::localMove(jug, {-374, -276, 0}, 0.8f))
      .then(k < 3 ? backForTheNextBeaker(c, k + 1) : jugMakesWayForTheStand(c))
      .run();
}

// e: the next beaker's hand, and the jug in the child's hand again.
ChainPiece RunningCollision::backForTheNextBeaker(const Contact& c, int beaker) {
  const fz::Handle<RunningManager> m = manager;
  return [m, c, beaker](fz::Chain chain) {
    return std::move(chain).link([m, c, beaker] {
      show(m->indicator(beaker));
      resumeIdle(c.item());
      enableShape(c.item());
      enableShape(m->beaker(beaker));
    });
  };
}

ChainPiece RunningCollision::jugMakesWayForTheStand(const Contact& c) {
  const fz::Handle<RunningManager> m = manager;
  return [m, c](fz::Chain chain) {
    return std::move(chain)
        // f: away to the left
        .link(fz::moveX(c.item(), -30, 0.7f))
        // g: the stand with the colours takes its place
        .link([c] { hide(c.item()); }, fz::localMoveX(m->stand, -375, 1.0f))
        // h, i: and the dropper, for the purple bottle
        .link(fz::localMoveX(m->Drop, -292, 0.8f))
        .then(armNext(m->indicator(4), m->Drop, m->PurpleColor));
  };
}

void RunningCollision::dipDropper(Contact c, const Dip& d) {  // rows 5, 7, 9
  const fz::Handle<RunningManager> m = manager;
  const fz::Handle<fz::GameObject> bottle = (*m).*d.bottle;
  fz::GameObject* dropper = c.item();
  const int beaker = d.beaker;
  step(c, m->indicator(d.hand), kTaken, d.click)
      // to the drop position
      .link(fz::localMove(dropper, d.dropAt, kDropSeconds))
      // a: down into the bottle, behind its glass
      .link(
          [c, bottle] {
            pauseIdle(c.item());
            setParent(c.item(), bottle);
            sendToBack(c.item());
          },
          fz::localMoveY(dropper, 60, 0.7f))
      // b: the colour fills the dropper
      .link(fz::fill(imageOf((*m).*d.layer), 1, 1.0f))
      // c: up and out
      .link(fz::localMoveY(dropper, 250, 0.6f))
      // d: the beaker to colour waits; the dropper rests where it is, back under its parent
      .link([m, c, beaker] {
        show(m->indicator(beaker));
        setParent(c.item(), m->parent);
        enableShape(c.item());
        resumeIdle(c.item());
        enableShape(m->beaker(beaker));
      })
      .run();
}

void RunningCollision::squeezeDropper(Contact c, const Squeeze& s) {  // rows 6, 8, 10
  const fz::Handle<RunningManager> m = manager;
  const fz::Handle<fz::ParticleSystem> drops = (*m).*s.drops;
  fz::GameObject* dropper = c.item();
  const bool lastColour = !s.nextBottle;
  step(c, m->indicator(s.beaker), kTaken, s.click)
      // to the drop position
      .link(fz::localMove(dropper, s.dropAt, kDropSeconds))
      // a: squeeze: the colour drips out of the dropper
      .link(
          [c, drops] {
            pauseIdle(c.item());
            playEffect(drops);
            playSound("fill");
          },
          fz::fill(imageOf((*m).*s.layer), 0, 1.0f))
      // b: the water takes the colour
      .link(fz::fade(imageOf((*m).*s.tint), 1, 1.5f).delay(s.tintDelay))
      // c: done; the dropper goes back over the stand (after the last colour, to its left end)
      .link(
          [drops] {
            stopEffect(drops);
            stopSound("fill");
          },
          lastColour ? fz::localMoveX(dropper, -390, 1.0f)
                     : fz::localMove(dropper, {-410, 61, 0}, 1.0f))
      .then(lastColour ? dropperAndStandLeave(c) : backForTheNextBottle(c, s))
      .run();
}

// d: the next bottle's hand, and the dropper in the child's hand again.
ChainPiece RunningCollision::backForTheNextBottle(const Contact& c, const Squeeze& s) {
  const fz::Handle<RunningManager> m = manager;
  const fz::Handle<fz::GameObject> bottle = (*m).*s.nextBottle;
  const int hand = s.nextHand;
  return [m, c, bottle, hand](fz::Chain chain) {
    return std::move(chain).link([m, c, bottle, hand] {
      resumeIdle(c.item());
      show(m->indicator(hand));
      enableShape(c.item());
      enableShape(bottle);
    });
  };
}

ChainPiece RunningCollision::dropperAndStandLeave(const Contact& c) {
  const fz::Handle<RunningManager> m = manager;
  return [m, c](fz::Chain chain) {
    return std::move(chain)
        // e: the colours are done: dropper and stand go
        .link(
            [c] {
              hide(c.item());
              playSound("out");
            },
            fz::moveX(m->stand, -30, 0.8f))
        // f, g: the purple tissue comes, for the first beaker
        .link([m] { hide(m->stand); })
        .then(slideInAndArm(m->PurpleTissue, -560, 1.0f, m->indicator(0), m->beaker(0)));
  };
}

// The tissue's pulse ends at the drop, for good: paused only, it would come back with the
// child's release of the tissue whenever that came after the pause.
void RunningCollision::hangTissue(Contact c, const Hang& h) {  // rows 11 to 13
  const fz::Handle<RunningManager> m = manager;
  fz::GameObject* tissue = c.item();
  fz::Chain hung = step(c, m->indicator(h.beaker), kTaken | RemoveIdle, kClicked)
                       // to the drop position
                       .link(fz::localMove(tissue, h.dropAt, kDropSeconds))
                       // a: hang it from this beaker into the next
                       .link(
                           [c] {
                             setParent(c.item(), c.target());
                             if (fz::GameObject* item = c.item())
                               item->transform().setSiblingIndex(1);
                             playSound("out");
                           },
                           fz::localMoveY(tissue, 59, 0.8f))
                       // b: the colour climbs the tissue and runs down into the next beaker
                       .link(fz::fill(imageOf(firstChild(tissue)), 1, 1.0f));
  if (!h.nextTissue) {
    // c: the last one: the end
    std::move(hung).link([m] { theEnd(m->FireWorks, m->next); }).run();
    return;
  }
  // c: the next tissue, for the next beaker
  std::move(hung)
      .then(slideInAndArm((*m).*h.nextTissue, -560, 0.8f, m->indicator(h.nextHand),
                          m->beaker(h.nextBeaker)))
      .run();
}

}  // namespace fizzy
