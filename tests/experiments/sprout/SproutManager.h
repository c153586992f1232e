#pragma once
#include "interaction/Kit.h"
#include "platform/core/Handle.h"

namespace fz {
class GameObject;
class ParticleSystem;
}  // namespace fz

// The smallest experiment, as a newcomer adds one: a seed goes into the pot, the watering can
// waters it, a sprout grows and the fireworks go off. Its scene is
// tests/data/sprout/scenes/10-sprout.json, its catalogue row tests/data/sprout/experiment.json.
namespace sprout {

class SproutManager : public fizzy::ExperimentManager {
 public:
  fz::Handle<fz::GameObject> Seed, Can, Sprout, Indicator, next;
  fz::Handle<fz::ParticleSystem> FireWorks;
};

}  // namespace sprout
