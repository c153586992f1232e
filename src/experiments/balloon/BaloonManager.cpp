#include "experiments/balloon/BaloonManager.h"

#include "interaction/Kit.h"
#include "platform/scene/ComponentRegistry.h"

namespace fizzy {

// Every reference but readyBaloon2 is moved, filled, shown or played by a chain, and a scene
// without one would play a step that stops half-way; the rim is only shown.
FZ_REGISTER(BaloonManager) {
  using M = BaloonManager;
  t.base<ExperimentManager>()
      .field("bottle", &M::bottle, fz::required)
      .field("vinegar", &M::vinegar, fz::required)
      .field("baloon", &M::baloon, fz::required)
      .field("BakingSoda", &M::BakingSoda, fz::required)
      .field("bottleFill", &M::bottleFill, fz::required, filledImage)
      .field("spoon", &M::spoon, fz::required)
      .field("spoonLayer", &M::spoonLayer, fz::required)
      .field("funnel", &M::funnel, fz::required)
      .field("readyBaloon1", &M::readyBaloon1, fz::required)
      .field("readyBaloon2", &M::readyBaloon2)
      .field("VinegarINd", &M::VinegarINd, fz::required)
      .field("SpoonInd", &M::SpoonInd, fz::required)
      .field("SpoonInd2", &M::SpoonInd2, fz::required)
      .field("FunnelInd", &M::FunnelInd, fz::required)
      .field("BaloonInd", &M::BaloonInd, fz::required)
      .field("next", &M::next, fz::required)
      .field("Vinegar", &M::Vinegar, fz::required)
      .field("Soda", &M::Soda, fz::required)
      .field("SodaParticle", &M::SodaParticle, fz::required)
      .field("FireWorks", &M::FireWorks, fz::required);
}

}  // namespace fizzy
