#include "experiments/rcboat/RcManager.h"

#include <string>

#include "interaction/Kit.h"
#include "platform/scene/ComponentRegistry.h"

namespace fizzy {

// Every single reference is required: the chains tween, fill and play them, and a scene without
// one would play a step that stops half-way.
FZ_REGISTER(RcManager) {
  using M = RcManager;
  t.base<ExperimentManager>()
      .field("Bottle", &M::Bottle, fz::required)
      .field("Drill", &M::Drill, fz::required)
      .field("Glue", &M::Glue, fz::required)
      .field("straw1", &M::straw1, fz::required)
      .field("straw2", &M::straw2, fz::required)
      .field("GlueLayer1", &M::GlueLayer1, fz::required, filledImage)
      .field("GlueLayer2", &M::GlueLayer2, fz::required, filledImage)
      .field("GlueLayer3", &M::GlueLayer3, fz::required, filledImage)
      .field("GlueLayer4", &M::GlueLayer4, fz::required, filledImage)
      .field("GlueLayer5", &M::GlueLayer5, fz::required, filledImage)
      .field("GlueLayer6", &M::GlueLayer6, fz::required, filledImage)
      .field("Collider", &M::Collider, fz::required)
      .field("battairi", &M::battairi, fz::required)
      .field("Motor", &M::Motor, fz::required)
      .field("fan", &M::fan, fz::required)
      .field("next", &M::next, fz::required)
      .field("Indicator", &M::Indicator, fz::required)
      .field("Counter", &M::Counter)
      .field("Tyres", &M::Tyres)
      .field("Holes", &M::Holes)
      .field("FireWorks", &M::FireWorks, fz::required)
      .field("spark", &M::spark, fz::required)
      .check([](const M& m, std::vector<std::string>& problems) {
        // The four tyres come in one after the other through Tyres[1] to Tyres[3]: a scene with
        // fewer, or with an empty entry, would stop at its last tyre without the fireworks.
        needEntries("Tyres", m.Tyres, 4, problems);
      });
}

}  // namespace fizzy
