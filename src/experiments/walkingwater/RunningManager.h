#pragma once
#include <cstddef>
#include <vector>

#include "interaction/Kit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/nodes/ParticleSystem.h"

namespace fizzy {

// The walking-water scene's manager: the scene's references, set in the scene and never written
// by the code, the jug counter, and the way out through `next` (Next(): "Clicked", then one more
// on the progress value whatever it was, and on to the scene after walking water).
//
// Four beakers stand in a row. The jug fills all four, the dropper colours the first three from
// the bottles on the stand, and three tissues carry each colour over into the next beaker.
class RunningManager : public ExperimentManager {
 public:
  RunningManager() : ExperimentManager(NextOrder::ClickFirst) {}

  std::vector<fz::Handle<fz::GameObject>> Beakers;      // "Front1" to "Front4": the targets
  std::vector<fz::Handle<fz::GameObject>> WaterLayers;  // the water in each: Images filled from 0
  // Hands: [0] to [3] over beakers 1 to 4, [4] to [6] at the purple, red and green bottles.
  std::vector<fz::Handle<fz::GameObject>> Indicators;
  fz::Handle<fz::GameObject> Jug;       // item "Jug"
  fz::Handle<fz::GameObject> JugWater;  // the water in the jug: an Image, full at the start
  fz::Handle<fz::GameObject> stand;     // carries the three colour bottles
  fz::Handle<fz::GameObject> Drop;      // item "Drop", the dropper
  fz::Handle<fz::GameObject> parent;    // where the dropper rests between dips
  fz::Handle<fz::GameObject> PurpleColor, RedColor, GreenColor;  // the bottles: targets
  fz::Handle<fz::GameObject> PurpleLayer, RedLayer, GreenLayer;  // colour in the dropper (fills)
  fz::Handle<fz::GameObject> purpleRang, RedRang, GreenRang;     // tints of beakers 1 to 3 (fades)
  fz::Handle<fz::GameObject> PurpleTissue, RedTissue, GreenTissue;  // items, hung in the beakers
  fz::Handle<fz::GameObject> next;               // the button bound to Next(), hidden until the end
  int Counter = 0;                               // beakers already filled from the jug
  fz::Handle<fz::ParticleSystem> WaterParticle;  // the stream from the jug
  fz::Handle<fz::ParticleSystem> PurpleParticle, RedParticle, GreenParticle;  // drops
  fz::Handle<fz::ParticleSystem> FireWorks;                                   // the end

  // Beakers[k] and Indicators[i], or nothing when the scene holds fewer.
  fz::GameObject* beaker(std::size_t k) const { return objectAt(Beakers, k); }
  fz::GameObject* indicator(std::size_t i) const { return objectAt(Indicators, i); }
};

}  // namespace fizzy
