#pragma once
#include "interaction/Kit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/nodes/ParticleSystem.h"

namespace fizzy {

// The lemon battery's manager: the scene's references, set in the scene and never written by
// the code, and the way out through `next` (Next(): the progress value goes up to 3 if it was 2
// or less, which opens the RC boat, then "Clicked" and back to the carousel).
//
// Three lemons; a nail and a coin go into each, a clip ("Plaas") onto every nail and coin, four
// wires between the clips and the bulb holder, and at last the bulb into its holder.
class LemonManager : public ExperimentManager {
 public:
  using Objects = ObjectList;


  Objects Lemons;      // "Lemon 1" .. "Lemon 3", left to right; the start-up slides them in
  Objects Nails;       // "Nail 1" .. "Nail 3": items, then the targets of clips 1 to 3
  Objects Coins;       // "Coin 1" .. "Coin 3": items, then the targets of clips 4 to 6
  Objects Plaas;       // the clips "Plaas 1" .. "Plaas 6"; 2, 3, 4 and 6 are wires' targets
  Objects Wires;       // "Wire 1", "Wire 1 (1)", "Wire 1 (2)", "Wire 1 (3)"
  Objects Indicators;  // hands over lemons 1, 2, 3 and the bulb holder; one shows at a time
  fz::Handle<fz::GameObject> BulbOff;        // item "BulbOff": the unlit bulb
  fz::Handle<fz::GameObject> BulbOn;         // the lit bulb, hidden until the end
  fz::Handle<fz::GameObject> next;           // the button bound to Next(), hidden until the end
  fz::Handle<fz::ParticleSystem> FireWorks;  // the end
  fz::Handle<fz::ParticleSystem> lemon1, lemon2, lemon3;  // juice: nails 1 to 3 go in
  fz::Handle<fz::ParticleSystem> lemon4, lemon5, lemon6;  // juice: coins 1 to 3 go in
  fz::Handle<fz::ParticleSystem> spark;                   // the bulb is in its holder
};

}  // namespace fizzy
