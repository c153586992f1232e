#include "experiments/volcano/VolcanoManager.h"

#include "interaction/Kit.h"
#include "platform/scene/ComponentRegistry.h"

namespace fizzy {

// Every reference is required: the chains tween, fill and play them, and a scene without one
// would play a step that stops half-way.
FZ_REGISTER(VolcanoManager) {
  using M = VolcanoManager;
  t.base<ExperimentManager>()
      .field("Tray", &M::Tray, fz::required)
      .field("bottle", &M::bottle)
      .field("bakingSoda", &M::bakingSoda, fz::required)
      .field("SodaLayer", &M::SodaLayer, fz::required)
      .field("GlueGun", &M::GlueGun, fz::required)
      .field("Glue", &M::Glue, fz::required, filledImage)
      .field("paper", &M::paper, fz::required)
      .field("Clay", &M::Clay, fz::required)
      .field("vinegar", &M::vinegar, fz::required)
      .field("lava", &M::lava, fz::required, filledImage)
      .field("next", &M::next, fz::required)
      .field("Indicator", &M::Indicator, fz::required)
      .field("Indicator2", &M::Indicator2, fz::required)
      .field("SodaParticle", &M::SodaParticle, fz::required)
      .field("VinegarParticle", &M::VinegarParticle, fz::required)
      .field("FireWorks", &M::FireWorks, fz::required)
      .field("smoke", &M::smoke, fz::required);
}

}  // namespace fizzy
