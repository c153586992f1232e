#pragma once
#include <vector>

#include "interaction/Kit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/nodes/ParticleSystem.h"

namespace fizzy {

// The rainbow scene's manager: the scene's references (set in the scene, never written by the
// code), the pour counter of the water and soda phases, the stirring of the three beakers
// (bound to their buttons), the torch (bound to its button) and the way out through `next`
// (Next(): the progress value goes up to 2 if it was 1 or less, which opens the lemon battery).
//
// The beakers are served right to left in every phase: Beakers[2] ("Beaker3") first, then
// Beakers[1], then Beakers[0]. Indicators[0..2] point at them in that order, Indicators[3] at
// the final jug.
class RainbowManager : public ExperimentManager {
 public:

  std::vector<fz::Handle<fz::GameObject>> Beakers;      // "Beaker1", "Beaker2", "Beaker3"
  std::vector<fz::Handle<fz::GameObject>> WaterLayers;  // grow to 1, fade out when stirred
  std::vector<fz::Handle<fz::GameObject>> SodaLayers;   // grow to 0.75, fade out when stirred
  std::vector<fz::Handle<fz::GameObject>> Indicators;   // Beaker3, Beaker2, Beaker1, final jug
  fz::Handle<fz::GameObject> JugWater;                  // filled image: 0.6, 0.3, 0 by the pours
  fz::Handle<fz::GameObject> Jug;                       // item "Jug"
  fz::Handle<fz::GameObject> soda;                      // item "Front"
  fz::Handle<fz::GameObject> colors;                    // the group of the colour beakers
  fz::Handle<fz::GameObject> color1, color2, color3;    // "ColorBeaker1" (purple), 2 (red), 3
  fz::Handle<fz::GameObject> purpleLayer, RedLayer, YellowLayer;  // in Beaker3, 2, 1
  fz::Handle<fz::GameObject> moveit;    // paces the stirring: a 3 s move of its world x to 1
  fz::Handle<fz::GameObject> finalJug;  // target "FinalJug"
  fz::Handle<fz::GameObject> finalpurple, finalRed, FinalYellow;  // its three bands
  fz::Handle<fz::GameObject> torch;
  fz::Handle<fz::GameObject> Light;    // the torch's beam, hidden until Torch()
  fz::Handle<fz::GameObject> Black;    // darkens the room once the torch is in
  fz::Handle<fz::GameObject> Rainbow;  // transparent until Torch() fades it in
  fz::Handle<fz::GameObject> next;
  fz::Handle<fz::GameObject> sodain;                // the soda left in the jar: 0.9, 0.75, 0.65
  fz::Handle<fz::GameObject> PUPREL, REED, YEELOW;  // colour left in the colour beakers
  int Counter = 0;  // pours of the water or soda phase so far: 0, 1, 2
  fz::Handle<fz::ParticleSystem> JugParticle;
  fz::Handle<fz::ParticleSystem> PurpleParticle, RedParticle, YellowParticle;
  fz::Handle<fz::ParticleSystem> PurpleBeaker, RedBeaker, YekllowBeaker;
  fz::Handle<fz::ParticleSystem> SodaParticle;
  fz::Handle<fz::ParticleSystem> fireworks;

  // Stirring, one button each, in this order: Beaker3, Beaker2, Beaker1 (then the final jug).
  void PurpleMix();
  void RedMix();
  void YellowMix();
  // The finale: the light goes on and the rainbow appears.
  void Torch();

 private:
  void mix(int k, int c);
  void bringInTheFinalJug();
};

}  // namespace fizzy
