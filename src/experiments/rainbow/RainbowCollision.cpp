#include "experiments/rainbow/RainbowCollision.h"

#include "platform/nodes/Image.h"

namespace fizzy {

FZ_REGISTER(RainbowCollision) {
  registerStepHandler(t).field("loading", &RainbowCollision::loading);
}

namespace {

using M = RainbowManager;

// Poured out from the bottom up: what is left stays at the bottom of the tipped beaker.
void fillFromTheBottom(ObjectRef layer) {
  if (fz::Image* image = imageOf(layer)) image->fillOrigin = 0;
}

// r.f of rows 1 to 6, after the pour `counter` into beaker 2 - counter: the item waits for the
// next beaker; after the third, Counter starts again for the next phase and the item goes.
void waitForTheNextBeaker(const fz::Handle<RainbowManager>& m, const Contact<RainbowCollision>& c,
                          int counter) {
  const int k = 2 - counter;
  if (counter < 2) {
    resumeIdle(c.item());
    show(m->Indicators[counter + 1]);
    m->Counter += 1;
    enableShape(c.item());
    disableShape(m->Beakers[k]);
    enableShape(m->Beakers[k - 1]);
    return;
  }
  m->Counter = 0;
  hide(c.item());
  disableShape(m->Beakers[0]);
}

// r.c of rows 1 to 3: the jug's water falls to `left`; of rows 4 to 6: the jar's heap shrinks.
fz::Tween jugEmpties(const RainbowManager& m, float left) {
  return fz::fill(imageOf(m.JugWater), left, 1.5f).delay(0.2f);
}
fz::Tween jarEmpties(const RainbowManager& m, float left) {
  return fz::scale(m.sodain, {left, left, left}, 1.5f);
}

// 3.f, 3.g: the water is in; the soda jar comes.
ChainPiece theSodaJarComes(const fz::Handle<RainbowManager>& m) {
  return [m](fz::Chain rest) {
    return std::move(rest)
        .then(slideIn(m->soda, -500, 1.0f))  // 3.f
        .link([m] {                          // 3.g
          resumeIdle(m->soda);
          arm(m->Indicators[0], m->soda, m->Beakers[2]);
        });
  };
}

// 6.f to 6.h: the soda is in; the colour beakers come.
ChainPiece theColoursCome(const fz::Handle<RainbowManager>& m) {
  return [m](fz::Chain rest) {
    return std::move(rest)
        // 6.f: a second's pause (the hidden jar moves, silently)
        .link(fz::localMoveX(m->soda, -500, 1.0f))
        // 6.g: the colour beakers come
        .then(slideIn(m->colors, -350, 1.0f))
        // 6.h: the purple one pulses and is armed
        .link([m] {
          startScaleHelper(m->color1);
          arm(m->Indicators[0], m->color1, m->Beakers[2]);
        });
  };
}

// clang-format off
// The water's pours (rows 1-3) and the soda's (rows 4-6), in the order of Pouring's fields.
using Pouring = RainbowCollision::Pouring;
//                    tip  sound     stream            layers           grown  after  emptying
const Pouring kWater{-65, "fill",   &M::JugParticle,  &M::WaterLayers, 1.0f,  1.5f,  jugEmpties,
                     false, theSodaJarComes};  // "out" only after the last; then the soda jar
const Pouring kSoda {-40, "powder", &M::SodaParticle, &M::SodaLayers,  0.75f, 1.0f,  jarEmpties,
                     true,  theColoursCome};   // "out" after every pour; then the colours
// clang-format on

}  // namespace

// One line per row, in the order the dispatch tests them; every row wants the item still in
// the child's hand. Rows 1 to 6 take any beaker: Counter, not the beaker touched, says which
// pour it is (only the beaker whose turn it is has its trigger shape on). The beakers become
// items only after their stirring (bringInTheFinalJug, finalPour).
// clang-format off
const RainbowCollision::Rows RainbowCollision::rows = {
    // item               target              flag    extra          then
    {"Jug",               contains("Beaker"), usable, counterIs(0),  with(&RainbowCollision::pour,  Pour{kWater, 0, {-90, 78, 0}, 0.6f})},   // 1
    {"Jug",               contains("Beaker"), usable, counterIs(1),  with(&RainbowCollision::pour,  Pour{kWater, 1, {111, 85, 0}, 0.3f})},   // 2
    {"Jug",               contains("Beaker"), usable, counterIs(2),  with(&RainbowCollision::pour,  Pour{kWater, 2, {328, 85, 0}, 0.0f})},   // 3
    {"Front",             contains("Beaker"), usable, counterIs(0),  with(&RainbowCollision::pour,  Pour{kSoda,  0, {-5, 80, 0}, 0.9f})},    // 4
    {"Front",             contains("Beaker"), usable, counterIs(1),  with(&RainbowCollision::pour,  Pour{kSoda,  1, {200, 80, 0}, 0.75f})},  // 5
    {"Front",             contains("Beaker"), usable, counterIs(2),  with(&RainbowCollision::pour,  Pour{kSoda,  2, {400, 80, 0}, 0.65f})},  // 6
    {"ColorBeaker1",      "Beaker3",          usable,
     with(&RainbowCollision::colourPour, ColourPour{0, 2, {335, 272, 0}, &M::PurpleParticle, &M::PUPREL, &M::purpleLayer, &M::color2})},     // 7
    {"ColorBeaker2",      "Beaker2",          usable,
     with(&RainbowCollision::colourPour, ColourPour{1, 1, {530, 272, 0}, &M::RedParticle, &M::REED, &M::RedLayer, &M::color3})},             // 8
    {"ColorBeaker3",      "Beaker1",          usable,
     with(&RainbowCollision::colourPour, ColourPour{2, 0, {720, 272, 0}, &M::YellowParticle, &M::YEELOW, &M::YellowLayer, nullptr})},        // 9
    {madeItem("Beaker3"), "FinalJug",         usable,
     with(&RainbowCollision::finalPour, FinalPour{&M::purpleLayer, &M::PurpleBeaker, &M::finalpurple, 1, &M::RedLayer})},                    // 10
    {madeItem("Beaker2"), "FinalJug",         usable,
     with(&RainbowCollision::finalPour, FinalPour{&M::RedLayer, &M::RedBeaker, &M::finalRed, 0, &M::YellowLayer})},                          // 11
    {madeItem("Beaker1"), "FinalJug",         usable,
     with(&RainbowCollision::finalPour, FinalPour{&M::YellowLayer, &M::YekllowBeaker, &M::FinalYellow, -1, nullptr})},                       // 12
};
// clang-format on

// The links capture the manager's handle and the contact by value. Each chain belongs to this
// handler and stops with it; the manager lives exactly as long as the scene, as the handler does.

void RainbowCollision::startUp() {
  const fz::Handle<RainbowManager> m = manager;
  chain()
      .then(slideIn(m->Beakers[0], 504, 0.8f))                 // 0.a
      .then(slideIn(m->Beakers[1], 310, 0.8f))                 // 0.b
      .then(slideIn(m->Beakers[2], 116, 0.8f))                 // 0.c
      .then(slideIn(m->Jug, -500, 1.0f))                       // 0.d
      .then(armNext(m->Indicators[0], m->Jug, m->Beakers[2]))  // 0.e
      .run();
}

// Rows 1 to 6: the jug's water or the jar's soda into the beaker whose turn it is. A pour takes
// no "Clicked"; the beaker stays out of play until its turn comes again (the second pour also
// pauses the item's idle animation).
void RainbowCollision::pour(const Pour& row, Contact c) {
  const fz::Handle<RainbowManager> m = manager;
  const Pouring& what = row.what;
  fz::GameObject* item = c.item();
  const int k = 2 - row.c;
  const bool last = row.c == 2;
  const std::string sound = what.sound;
  const fz::Handle<fz::ParticleSystem> stream = (*m).*what.stream;
  const float grown = what.grownTo;
  step(c, m->Indicators[row.c],
       ClearFlag | DisableShape | DisableTargetShape | (row.c == 1 ? PauseIdle : 0u), Click::Silent)
      // r.a: over the beaker
      .link(fz::localMove(item, row.over, 0.7f))
      // r.b: tip it
      .link(
          [c] {
            pauseIdle(c.item());
            playSound("asset move");
          },
          fz::localRotate(item, {0, 0, what.tip}, 0.7f))
      // r.c: pour; the item empties, the beaker's layer grows
      .link(
          [sound, stream] {
            playSound(sound);
            playEffect(stream);
          },
          fz::scale(((*m).*what.layers)[k], {grown, grown, grown}, 1.0f).delay(what.growDelay))
      .along(what.emptying(*m, row.left))
      // r.d: stop pouring, stand it up
      .link(
          [sound, stream] {
            stopSound(sound);
            stopEffect(stream);
          },
          fz::localRotate(item, {0, 0, 0}, 0.7f).delay(1.0f))
      // r.e: back to its place, or (empty) out of the room; "out" (the water's: only then)
      .link(
          [out = last || what.outEveryTime] {
            if (out) playSound("out");
          },
          fz::localMove(item, {last ? -1000.0f : -500.0f, -224, 0}, 0.7f))
      // r.f (3.f, 6.f: the water or the soda is in)
      .link([m, c, counter = row.c] { waitForTheNextBeaker(m, c, counter); })
      .then([last, m, afterTheLast = what.afterTheLast](fz::Chain rest) {
        if (!last) return rest;
        return afterTheLast(m)(std::move(rest));
      })
      .run();
}

void RainbowCollision::colourPour(const ColourPour& row, Contact c) {  // rows 7-9
  const fz::Handle<RainbowManager> m = manager;
  fz::GameObject* colourBeaker = c.item();
  const bool last = row.nextColour == nullptr;
  RainbowManager& mm = *m.get();
  const fz::Handle<fz::ParticleSystem> stream = mm.*row.stream;
  // Its pulse stops for good; the beaker stays open for the colour.
  step(c, m->Indicators[row.c], ClearFlag | RemoveIdle | DisableShape, Click::Silent)
      // r.a: over the beaker
      .link(fz::localMove(colourBeaker, row.over, 0.7f))
      // r.b: tip it right over
      .link([] { playSound("asset move"); }, fz::localRotate(colourBeaker, {0, 0, -90}, 0.7f))
      // r.c: the colour runs in: the colour beaker empties, the beaker's colour layer fills
      .link(
          [stream] {
            playSound("fill");
            playEffect(stream);
          },
          fz::fill(imageOf(mm.*row.layer), 1, 1.0f).delay(1.5f))
      .along(fz::fill(imageOf(mm.*row.left), 0, 2.0f))
      // r.d: stop pouring, stand it up
      .link(
          [stream] {
            stopSound("fill");
            stopEffect(stream);
          },
          fz::localRotate(colourBeaker, {0, 0, 0}, 0.7f).delay(1.0f))
      // r.e: away to the left (after the last one, the whole group says "out" instead)
      .link(
          [last] {
            if (!last) playSound("out");
          },
          fz::moveX(colourBeaker, -30, 0.7f))
      .link([m, c, row, last] {
        hide(c.item());
        if (last) return playSound("out");  // 9.f
        // r.f: the next colour beaker's turn
        RainbowManager& now = *m.get();
        show(now.Indicators[row.c + 1]);
        enableShape(now.Beakers[row.k - 1]);
        enableShape(now.*row.nextColour);
        startScaleHelper(now.*row.nextColour);
      })
      .then([last, m, loading = fz::Handle<fz::GameObject>(loading)](fz::Chain rest) {
        if (!last) return rest;
        return std::move(rest)
            .link(fz::moveX(m->colors, -30, 0.7f))  // 9.f
            .link([m, loading] {                    // 9.g: time to stir; the ad break
              show(m->Indicators[0]);
              hide(m->colors);
              setInteractable(m->Beakers[2], true);
              fillFromTheBottom(m->purpleLayer);
              show(loading);
            });
      })
      .run();
}

void RainbowCollision::finalPour(const FinalPour& row, Contact c) {  // rows 10-12
  const fz::Handle<RainbowManager> m = manager;
  fz::GameObject* beaker = c.item();
  RainbowManager& mm = *m.get();
  const fz::Handle<fz::GameObject> layer = mm.*row.layer;
  const fz::Handle<fz::ParticleSystem> stream = mm.*row.stream;
  const bool last = row.nextBeaker < 0;
  fz::Chain steps = step(c, m->Indicators[3], ClearFlag | RemoveIdle | DisableShape,
                         Click::Silent);  // the final jug stays open
  disableShape(layer);
  std::move(steps)
      // r.a: over the final jug
      .link(fz::localMove(beaker, {-260, 35, 0}, 0.7f))
      // r.b: tip it to the left
      .link([] { playSound("asset move"); }, fz::localRotate(beaker, {0, 0, 90}, 0.7f))
      // r.c: half its colour runs out; the jug's band fills
      .link(
          [stream] {
            playSound("fill");
            playEffect(stream);
          },
          fz::fill(imageOf(mm.*row.band), 1, 1.0f).delay(1.5f))
      .along(fz::fill(imageOf(layer), 0.5f, 2.0f))
      // r.d: stop pouring, stand it up
      .link(
          [stream] {
            stopSound("fill");
            stopEffect(stream);
          },
          fz::localRotate(beaker, {0, 0, 0}, 0.7f).delay(1.0f))
      // r.e: away to the left
      .link([] { playSound("out"); }, fz::moveX(beaker, -30, 0.7f))
      .link([m, c, row, last] {
        hide(c.item());
        if (last) return;  // 12.f
        // r.f: the next beaker pulses and becomes an item
        RainbowManager& now = *m.get();
        const fz::Handle<fz::GameObject> nextBeaker = now.Beakers[row.nextBeaker];
        startScaleHelper(nextBeaker);
        show(now.Indicators[3]);
        makeItem(now.*row.nextLayer);
        makeItem(nextBeaker);
        fillFromTheBottom(now.*row.nextLayer);
      })
      .then([last, m](fz::Chain rest) {
        if (!last) return rest;
        return std::move(rest)
            .link(fz::localMoveX(m->finalJug, 0, 0.8f))  // 12.f: the jug to the middle
            .then(slideIn(m->torch, -300, 1.0f))         // 12.g: the torch comes
            .link([m] {                                  // 12.h: the room goes dark
              startRotateHelper(m->torch);
              show(m->Black);
              setInteractable(m->torch, true);
            });
      })
      .run();
}

}  // namespace fizzy
