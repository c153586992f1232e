#pragma once
#include <vector>

#include "interaction/Kit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/nodes/ParticleSystem.h"

namespace fizzy {

// The boat scene's manager: the scene's references, set in the scene and never written by the
// code, the stage counter, and the way out through `next` (Next(): the progress value goes up to
// 4 if it was 3 or less, which opens the volcano, then "Clicked" and back to the carousel).
//
// The drill makes four holes, the glue gun lays six beads and four tyres share one set of steps:
// `Counter` says which use is due (0 to 3 for the holes, the bottle's beads and the tyres, 0 to 1
// for the mounting area's beads). Only the chains change it, once a use is over, and the chain
// that ends each of these series sets it back to 0.
class RcManager : public ExperimentManager {
 public:

  fz::Handle<fz::GameObject> Bottle;  // the target "Bottle"; slides in at the start
  fz::Handle<fz::GameObject> Drill;   // item "Drill", used four times
  fz::Handle<fz::GameObject> Glue;    // item "Glue Gun", used six times
  fz::Handle<fz::GameObject> straw1;  // item "Straw1"
  fz::Handle<fz::GameObject> straw2;  // item "Straw2"
  // The glue beads, each an Image filled from 0 to 1 by its step: 1 to 4 on the bottle (over the
  // holes), 5 and 6 on the mounting area.
  fz::Handle<fz::GameObject> GlueLayer1, GlueLayer2, GlueLayer3, GlueLayer4, GlueLayer5, GlueLayer6;
  fz::Handle<fz::GameObject>
      Collider;  // the mounting area, target "Collide"; its shape off at start
  fz::Handle<fz::GameObject> battairi;   // item "Battery"
  fz::Handle<fz::GameObject> Motor;      // item "Motor"
  fz::Handle<fz::GameObject> fan;        // item "fan"
  fz::Handle<fz::GameObject> next;       // the button bound to Next(), hidden until the end
  fz::Handle<fz::GameObject> Indicator;  // the one hand: shown while the game waits for a step
  int Counter = 0;                       // which use of the drill, glue gun or tyres is due
  std::vector<fz::Handle<fz::GameObject>>
      Tyres;  // four items named "Tyre ..."; slot k for the k-th
  // The holes the drill leaves, hidden until each is drilled (optional: a scene without them
  // plays the same, the holes just do not show).
  std::vector<fz::Handle<fz::GameObject>> Holes;
  fz::Handle<fz::ParticleSystem> FireWorks;  // the ends of the drilling, straws, gluing and all
  fz::Handle<fz::ParticleSystem> spark;      // the motor is in place

  // Tyres[k] and Holes[k], or nothing when the scene has fewer.
  fz::GameObject* tyre(int k) const { return k >= 0 ? objectAt(Tyres, k) : nullptr; }
  fz::GameObject* hole(int k) const { return k >= 0 ? objectAt(Holes, k) : nullptr; }
};

}  // namespace fizzy
