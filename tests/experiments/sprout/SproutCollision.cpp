#include "experiments/sprout/SproutCollision.h"

#include "platform/nodes/ParticleSystem.h"
#include "platform/tween/Tween.h"

namespace sprout {

using namespace fizzy;

FZ_REGISTER(SproutManager) {
  t.base<ExperimentManager>()
      .field("Seed", &SproutManager::Seed, fz::required)
      .field("Can", &SproutManager::Can, fz::required)
      .field("Sprout", &SproutManager::Sprout, fz::required)
      .field("Indicator", &SproutManager::Indicator, fz::required)
      .field("next", &SproutManager::next, fz::required)
      .field("FireWorks", &SproutManager::FireWorks, fz::required);
}

FZ_REGISTER(SproutCollision) {
  registerStepHandler(t);
}

// clang-format off
const SproutCollision::Rows SproutCollision::rows = {
    // item            target  flag    then
    {"Seed",           "Pot",  usable, &SproutCollision::seed},   // 1
    {"Watering can",   "Pot",  usable, &SproutCollision::water},  // 2
};
// clang-format on

// 0: the seed slides in and its hand shows.
void SproutCollision::startUp() {
  const fz::Handle<SproutManager> m = manager;
  chain().then(slideInAndArm(m->Seed, -4, 1.0f, m->Indicator)).run();
}

// 1: the seed drops into the pot and the can slides in.
void SproutCollision::seed(Contact c) {
  const fz::Handle<SproutManager> m = manager;
  step(c, m->Indicator, ClearFlag | RemoveIdle | DisableShape)
      .link(fz::moveTo(c.item(), {2, -1, 0}, 0.6f))         // 1.a: over the pot
      .link(fz::scale(c.item(), 0.3f, 0.4f))                // 1.b: into the soil
      .link([c] { putAway(c.item()); })                     // 1.c
      .then(slideInAndArm(m->Can, -4, 1.0f, m->Indicator))  // 1.d
      .run();
}

// 2: the can tips over the pot, the sprout grows, the end.
void SproutCollision::water(Contact c) {
  const fz::Handle<SproutManager> m = manager;
  step(c, m->Indicator, ClearFlag | RemoveIdle | DisableShape)
      .link(fz::moveTo(c.item(), {0.5f, 0.5f, 0}, 0.6f))                                    // 2.a
      .link([] { playSound("asset move"); }, fz::localRotate(c.item(), {0, 0, -40}, 0.6f))  // 2.b
      .link([m] { show(m->Sprout); }, fz::scale(m->Sprout, 1.0f, 1.0f))                     // 2.c
      .link([m, c] {                                                                        // 2.d
        putAway(c.item());
        theEnd(m->FireWorks, m->next);
      })
      .run();
}

}  // namespace sprout
