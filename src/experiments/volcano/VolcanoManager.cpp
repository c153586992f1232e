#include "experiments/volcano/VolcanoManager.h"

#include <string>
#include <vector>

#include "platform/nodes/Image.h"
#include "platform/scene/ComponentRegistry.h"

namespace fizzy {

namespace {

// The chains tween, fill and play these; a scene without one would play a step that stops
// half-way.
template <class T>
void requireSet(const fz::Handle<T>& reference, const char* field,
                std::vector<std::string>& problems) {
  if (!reference) problems.push_back(std::string("\"") + field + "\" is not set");
}

void requireFillableImage(const fz::Handle<fz::GameObject>& object, const char* field,
                          std::vector<std::string>& problems) {
  const fz::GameObject* o = object.get();
  if (!o) return requireSet(object, field, problems);
  const fz::Image* image = o->getComponent<fz::Image>();
  if (!image || !image->filled)
    problems.push_back(std::string("\"") + field + "\" needs an Image with \"filled\" set");
}

}  // namespace

FZ_REGISTER(VolcanoManager) {
  t.base<ExperimentManager>()
      .field("Tray", &VolcanoManager::Tray)
      .field("bottle", &VolcanoManager::bottle)
      .field("bakingSoda", &VolcanoManager::bakingSoda)
      .field("SodaLayer", &VolcanoManager::SodaLayer)
      .field("GlueGun", &VolcanoManager::GlueGun)
      .field("Glue", &VolcanoManager::Glue)
      .field("paper", &VolcanoManager::paper)
      .field("Clay", &VolcanoManager::Clay)
      .field("vinegar", &VolcanoManager::vinegar)
      .field("lava", &VolcanoManager::lava)
      .field("next", &VolcanoManager::next)
      .field("Indicator", &VolcanoManager::Indicator)
      .field("Indicator2", &VolcanoManager::Indicator2)
      .field("SodaParticle", &VolcanoManager::SodaParticle)
      .field("VinegarParticle", &VolcanoManager::VinegarParticle)
      .field("FireWorks", &VolcanoManager::FireWorks)
      .field("smoke", &VolcanoManager::smoke)
      .check([](const VolcanoManager& m, std::vector<std::string>& problems) {
        requireSet(m.Tray, "Tray", problems);
        requireSet(m.bakingSoda, "bakingSoda", problems);
        requireSet(m.SodaLayer, "SodaLayer", problems);
        requireSet(m.GlueGun, "GlueGun", problems);
        requireFillableImage(m.Glue, "Glue", problems);
        requireSet(m.paper, "paper", problems);
        requireSet(m.Clay, "Clay", problems);
        requireSet(m.vinegar, "vinegar", problems);
        requireFillableImage(m.lava, "lava", problems);
        requireSet(m.next, "next", problems);
        requireSet(m.Indicator, "Indicator", problems);
        requireSet(m.Indicator2, "Indicator2", problems);
        requireSet(m.SodaParticle, "SodaParticle", problems);
        requireSet(m.VinegarParticle, "VinegarParticle", problems);
        requireSet(m.FireWorks, "FireWorks", problems);
        requireSet(m.smoke, "smoke", problems);
      });
}

}  // namespace fizzy
