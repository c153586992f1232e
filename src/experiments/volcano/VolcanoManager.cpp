#include "experiments/volcano/VolcanoManager.h"

#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Image.h"

namespace fizzy {

namespace {

// The chains tween and fill these; a scene without one would play a step that stops half-way.
void requireObject(const fz::Handle<fz::GameObject>& object, const char* field,
                   std::vector<std::string>& problems) {
  if (!object) problems.push_back(std::string("\"") + field + "\" is not set");
}

void requireFillableImage(const fz::Handle<fz::GameObject>& object, const char* field,
                          std::vector<std::string>& problems) {
  const fz::GameObject* o = object.get();
  if (!o) return requireObject(object, field, problems);
  const fz::Image* image = o->getComponent<fz::Image>();
  if (!image || !image->filled)
    problems.push_back(std::string("\"") + field + "\" needs an Image with \"filled\" set");
}

void requireEffect(const fz::Handle<fz::ParticleSystem>& effect, const char* field,
                   std::vector<std::string>& problems) {
  if (!effect) problems.push_back(std::string("\"") + field + "\" is not set");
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
        requireObject(m.Tray, "Tray", problems);
        requireObject(m.bakingSoda, "bakingSoda", problems);
        requireObject(m.SodaLayer, "SodaLayer", problems);
        requireObject(m.GlueGun, "GlueGun", problems);
        requireFillableImage(m.Glue, "Glue", problems);
        requireObject(m.paper, "paper", problems);
        requireObject(m.Clay, "Clay", problems);
        requireObject(m.vinegar, "vinegar", problems);
        requireFillableImage(m.lava, "lava", problems);
        requireObject(m.next, "next", problems);
        requireObject(m.Indicator, "Indicator", problems);
        requireObject(m.Indicator2, "Indicator2", problems);
        requireEffect(m.SodaParticle, "SodaParticle", problems);
        requireEffect(m.VinegarParticle, "VinegarParticle", problems);
        requireEffect(m.FireWorks, "FireWorks", problems);
        requireEffect(m.smoke, "smoke", problems);
      });
}

}  // namespace fizzy
