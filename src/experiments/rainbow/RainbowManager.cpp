#include "experiments/rainbow/RainbowManager.h"

#include <string>

#include "interaction/Kit.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Chain.h"
#include "platform/tween/Tween.h"

namespace fizzy {

namespace {

std::string imageToFade(const fz::Handle<fz::GameObject>& object) {
  return imageOf(object) ? "" : "needs an Image to fade";
}

}  // namespace

FZ_REGISTER(RainbowManager) {
  using M = RainbowManager;
  t.base<ExperimentManager>()
      .field("Beakers", &M::Beakers)
      .field("WaterLayers", &M::WaterLayers)
      .field("SodaLayers", &M::SodaLayers)
      .field("Indicators", &M::Indicators)
      .field("JugWater", &M::JugWater, fz::required, filledImage)
      .field("Jug", &M::Jug, fz::required)
      .field("soda", &M::soda, fz::required)
      .field("colors", &M::colors, fz::required)
      .field("color1", &M::color1, fz::required)
      .field("color2", &M::color2, fz::required)
      .field("color3", &M::color3, fz::required)
      .field("purpleLayer", &M::purpleLayer, fz::required, filledImage)
      .field("RedLayer", &M::RedLayer, fz::required, filledImage)
      .field("YellowLayer", &M::YellowLayer, fz::required, filledImage)
      .field("moveit", &M::moveit, fz::required)
      .field("finalJug", &M::finalJug, fz::required)
      .field("finalpurple", &M::finalpurple, fz::required, filledImage)
      .field("finalRed", &M::finalRed, fz::required, filledImage)
      .field("FinalYellow", &M::FinalYellow, fz::required, filledImage)
      .field("torch", &M::torch, fz::required)
      .field("Light", &M::Light, fz::required)
      .field("Black", &M::Black, fz::required)
      .field("Rainbow", &M::Rainbow, fz::required, imageToFade)
      .field("next", &M::next, fz::required)
      .field("sodain", &M::sodain, fz::required)
      .field("PUPREL", &M::PUPREL, fz::required, filledImage)
      .field("REED", &M::REED, fz::required, filledImage)
      .field("YEELOW", &M::YEELOW, fz::required, filledImage)
      .field("Counter", &M::Counter)
      .field("JugParticle", &M::JugParticle, fz::required)
      .field("PurpleParticle", &M::PurpleParticle, fz::required)
      .field("RedParticle", &M::RedParticle, fz::required)
      .field("YellowParticle", &M::YellowParticle, fz::required)
      .field("PurpleBeaker", &M::PurpleBeaker, fz::required)
      .field("RedBeaker", &M::RedBeaker, fz::required)
      .field("YekllowBeaker", &M::YekllowBeaker, fz::required)
      .field("SodaParticle", &M::SodaParticle, fz::required)
      .field("fireworks", &M::fireworks, fz::required)
      .check([](const M& m, std::vector<std::string>& problems) {
        // The chains index the arrays without looking.
        needEntries("Beakers", m.Beakers, 3, problems);
        needEntries("WaterLayers", m.WaterLayers, 3, problems);
        needEntries("SodaLayers", m.SodaLayers, 3, problems);
        needEntries("Indicators", m.Indicators, 4, problems);
      })
      .check([](const M& m, std::vector<std::string>& problems) {
        for (const ObjectList* layers : {&m.WaterLayers, &m.SodaLayers})
          for (const auto& layer : *layers)
            if (layer && !imageOf(layer))
              problems.push_back("\"" + layer->path() + "\" needs an Image to fade");
      })
      .method("PurpleMix", &M::PurpleMix)
      .method("RedMix", &M::RedMix)
      .method("YellowMix", &M::YellowMix)
      .method("Torch", &M::Torch);
}

void RainbowManager::PurpleMix() {
  mix(2, 0);
}
void RainbowManager::RedMix() {
  mix(1, 1);
}
void RainbowManager::YellowMix() {
  mix(0, 2);
}

// Stirring beaker k (pointed at by Indicators[c]): it rocks while its water and soda fade away
// and leave the colour, 3 s paced by `moveit`; then it stands still and upright, and the next
// beaker's button comes on (after the last one, the final jug comes in).
void RainbowManager::mix(int k, int c) {
  fz::GameObject* beaker = Beakers[k].get();
  playSound("Clicked");
  hide(Indicators[c]);
  setInteractable(beaker, false);  // one stirring per beaker
  startRotateHelper(beaker);
  const fz::Handle<RainbowManager> self(this);
  fz::chain(*this)
      // steps 5 and 6: the layers fade over 2 s, the stirring lasts 3 s
      .link(fz::moveX(moveit, 1, 3.0f))
      .along(fz::fade(imageOf(SodaLayers[k]), 0, 2.0f))
      .along(fz::fade(imageOf(WaterLayers[k]), 0, 2.0f))
      // step 7: the stirring stops and the beaker turns back upright
      .link([beaker = Beakers[k]] { pauseIdle(beaker); })
      .along(fz::localRotate(Beakers[k], {0, 0, 0}, 0.2f))
      // step 8: the next beaker's turn
      .link([self, k] {
        RainbowManager* m = self.get();
        if (!m) return;
        if (k == 0) return m->bringInTheFinalJug();
        setInteractable(m->Beakers[k - 1], true);
        show(m->Indicators[3 - k]);
      })
      .run();
}

// Steps 9 and 10 of the last stirring: the final jug slides in and "Beaker3" becomes an item.
void RainbowManager::bringInTheFinalJug() {
  const fz::Handle<RainbowManager> self(this);
  fz::chain(*this)
      .link([] { playSound("in"); }, fz::localMoveX(finalJug, -323, 1.0f))
      .link([self] {
        RainbowManager* m = self.get();
        if (!m) return;
        show(m->Indicators[3]);
        startScaleHelper(m->Beakers[2]);  // it pulses
        enableShape(m->finalJug);
        makeItem(m->Beakers[2]);
        makeItem(m->purpleLayer);
      })
      .run();
}

// The torch goes on: its light through the final jug's three bands shows the rainbow, and once
// the rainbow is fully there, the fireworks and the `next` button.
void RainbowManager::Torch() {
  playSound("switch");
  pauseIdle(torch);
  disableButton(torch);
  show(Light);
  const fz::Handle<RainbowManager> self(this);
  fz::chain(*this)
      .link(fz::fade(imageOf(Rainbow), 1, 2.5f))
      .link([self] {
        if (RainbowManager* m = self.get()) theEnd(m->fireworks, m->next);
      })
      .run();
}

}  // namespace fizzy
