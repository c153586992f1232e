#pragma once
#include "interaction/Kit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/nodes/ParticleSystem.h"

namespace fizzy {

// The balloon scene's manager: the scene's references, set in the scene and never written by
// the code, and the way out through `next` (Next(): the progress value goes up to 1 if it was 0
// or less, which opens the rainbow, then "Clicked" and back to the carousel).
//
// The fitted balloon, its rim, the vinegar level and the fizz ride on the bottle, so that they
// go along when the bottle is lowered into the middle at the end.
class BaloonManager : public ExperimentManager {
 public:

  fz::Handle<fz::GameObject> bottle;        // the target "Bottle"; slides in, lowered at the end
  fz::Handle<fz::GameObject> vinegar;       // item "Vinegar botle"; its Drag starts disabled
  fz::Handle<fz::GameObject> baloon;        // "Baloon": the spoon's target, then the last item
  fz::Handle<fz::GameObject> BakingSoda;    // the bowl, target "Bowl"
  fz::Handle<fz::GameObject> bottleFill;    // the vinegar level: an Image filled from 0
  fz::Handle<fz::GameObject> spoon;         // item "Spoon", used twice
  fz::Handle<fz::GameObject> spoonLayer;    // the soda heap on the spoon, scale 0 at start
  fz::Handle<fz::GameObject> funnel;        // on the balloon; its button opens it once
  fz::Handle<fz::GameObject> readyBaloon1;  // the balloon fitted on the bottle, blown up
  fz::Handle<fz::GameObject> readyBaloon2;  // its rim round the bottle's neck, never animated
  fz::Handle<fz::GameObject> VinegarINd;    // hints: the vinegar's, the spoon's (first and
  fz::Handle<fz::GameObject> SpoonInd;      // second use), the funnel's and the balloon's
  fz::Handle<fz::GameObject> SpoonInd2;
  fz::Handle<fz::GameObject> FunnelInd;
  fz::Handle<fz::GameObject> BaloonInd;
  fz::Handle<fz::GameObject> next;              // the button bound to Next(), hidden until the end
  fz::Handle<fz::ParticleSystem> Vinegar;       // the vinegar pouring into the bottle
  fz::Handle<fz::ParticleSystem> Soda;          // the soda pouring off the spoon
  fz::Handle<fz::ParticleSystem> SodaParticle;  // the fizz in the bottle
  fz::Handle<fz::ParticleSystem> FireWorks;     // the end
};

}  // namespace fizzy
