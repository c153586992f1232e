#pragma once
#include "interaction/Kit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/nodes/ParticleSystem.h"

namespace fizzy {

// The volcano scene's manager: the scene's references, set in the scene and never written by
// the code, and the way out through `next` (Next(): the progress value goes up to 5 if it was 4
// or less, which opens walking water, then "Clicked" and back to the carousel).
//
// The bottle, its soda layer and its glue picture ride on `Tray` from the start; the paper and
// the clay join it once the clay is on the bottle.
class VolcanoManager : public ExperimentManager {
 public:

  fz::Handle<fz::GameObject> Tray;        // slides to local x 0, to -200 and back to 0
  fz::Handle<fz::GameObject> bottle;      // the target "Bottle" (found by name; read by nothing)
  fz::Handle<fz::GameObject> bakingSoda;  // item "Baking soda"
  fz::Handle<fz::GameObject> SodaLayer;   // the heap of soda in the bottle, grows to 0.6
  fz::Handle<fz::GameObject> GlueGun;     // item "Glue gun"
  fz::Handle<fz::GameObject> Glue;        // the glue bead: an Image filled from 0
  fz::Handle<fz::GameObject> paper;       // item "Paper"
  fz::Handle<fz::GameObject> Clay;        // item "Clay", then the target of the vinegar
  fz::Handle<fz::GameObject> vinegar;     // item "Vinegar"
  fz::Handle<fz::GameObject> lava;        // the lava running down the clay: an Image filled from 0
  fz::Handle<fz::GameObject> next;        // the button bound to Next(), hidden until the end
  fz::Handle<fz::GameObject> Indicator;   // points the way for the baking soda, glue gun, vinegar
  fz::Handle<fz::GameObject> Indicator2;  // points the way for the paper and the clay
  fz::Handle<fz::ParticleSystem> SodaParticle;     // powder pouring into the bottle
  fz::Handle<fz::ParticleSystem> VinegarParticle;  // vinegar pouring into the clay
  fz::Handle<fz::ParticleSystem> FireWorks;        // the end
  fz::Handle<fz::ParticleSystem> smoke;            // out of the crater, until the scene ends
};

}  // namespace fizzy
