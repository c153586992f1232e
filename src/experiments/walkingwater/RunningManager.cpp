#include "experiments/walkingwater/RunningManager.h"

#include <string>

#include "interaction/Kit.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Image.h"
#include "platform/scene/ComponentRegistry.h"

namespace fizzy {

namespace {

using Object = fz::Handle<fz::GameObject>;

// The steps know the items and targets by name: a renamed object would never be taken.
auto named(std::string name) {
  return [name](const Object& object) {
    return object->name == name ? ""
                                : "is \"" + object->name + "\", the steps need \"" + name + "\"";
  };
}

// A fade tween fades it (a tint): it needs a UI image.
std::string anImage(const Object& object) {
  return object->getComponent<fz::Image>() ? "" : "needs an Image";
}

// A tissue: its first child holds the colour that climbs it, an Image filled from 0.
auto aTissue(std::string name) {
  return [isNamed = named(name)](const Object& object) {
    if (std::string why = isNamed(object); !why.empty()) return why;
    const fz::Transform& t = object->transform();
    if (t.childCount() == 0) return std::string("needs a first child holding the colour");
    const Object colour(&t.child(0)->gameObject());
    return filledImage(colour).empty() ? std::string()
                                       : "needs a first child with an Image with \"filled\" set";
  };
}

}  // namespace

// Every reference is required: the chains move, fill, fade and play them, and a scene without
// one would play a step that stops half-way.
FZ_REGISTER(RunningManager) {
  using M = RunningManager;
  t.base<ExperimentManager>()
      .field("Beakers", &M::Beakers)
      .field("WaterLayers", &M::WaterLayers)
      .field("Indicators", &M::Indicators)
      .field("Jug", &M::Jug, fz::required, named("Jug"))
      .field("JugWater", &M::JugWater, fz::required, filledImage)
      .field("stand", &M::stand, fz::required)
      .field("Drop", &M::Drop, fz::required, named("Drop"))
      .field("parent", &M::parent, fz::required)
      .field("PurpleColor", &M::PurpleColor, fz::required, named("PurpleColor"))
      .field("RedColor", &M::RedColor, fz::required, named("RedColor"))
      .field("GreenColor", &M::GreenColor, fz::required, named("GreenColor"))
      .field("PurpleLayer", &M::PurpleLayer, fz::required, filledImage)
      .field("RedLayer", &M::RedLayer, fz::required, filledImage)
      .field("GreenLayer", &M::GreenLayer, fz::required, filledImage)
      .field("purpleRang", &M::purpleRang, fz::required, anImage)
      .field("RedRang", &M::RedRang, fz::required, anImage)
      .field("GreenRang", &M::GreenRang, fz::required, anImage)
      .field("PurpleTissue", &M::PurpleTissue, fz::required, aTissue("PurpleTissue"))
      .field("RedTissue", &M::RedTissue, fz::required, aTissue("RedTissue"))
      .field("GreenTissue", &M::GreenTissue, fz::required, aTissue("GreenTissue"))
      .field("next", &M::next, fz::required)
      .field("Counter", &M::Counter)
      .field("WaterParticle", &M::WaterParticle, fz::required)
      .field("PurpleParticle", &M::PurpleParticle, fz::required)
      .field("RedParticle", &M::RedParticle, fz::required)
      .field("GreenParticle", &M::GreenParticle, fz::required)
      .field("FireWorks", &M::FireWorks, fz::required)
      .check([](const M& m, std::vector<std::string>& problems) {
        // The chains use the first four beakers and water layers and the seven hands.
        needEntries("Beakers", m.Beakers, 4, problems, [](std::size_t k, const Object& beaker) {
          return named("Front" + std::to_string(k + 1))(beaker);
        });
        needEntries("WaterLayers", m.WaterLayers, 4, problems,
                    [](std::size_t, const Object& water) { return filledImage(water); });
        needEntries("Indicators", m.Indicators, 7, problems);
      });
}

}  // namespace fizzy
