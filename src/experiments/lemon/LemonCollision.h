#pragma once
#include "experiments/lemon/LemonManager.h"
#include "interaction/Kit.h"
#include "platform/core/Math.h"

namespace fizzy {

// The lemon battery's step handler, on every target: the three lemons, the nails and coins
// (once they are in), the clips that wires go onto ("Plaas 2", "Plaas 3", "Plaas 4",
// "Plaas 6") and the bulb holder "Bulb". It keeps no state: which step comes next follows from
// which item has slid in, whose trigger shape is on and which hand shows.
//
// Seventeen rows in three families and the bulb: a nail or coin pushed into its lemon (rows 1
// to 6), a clip onto a nail or coin (7 to 12), a wire onto a clip (13 to 16), each family one
// chain fed by its row of values below.
class LemonCollision : public StepHandler<LemonCollision, LemonManager> {
 public:
  fz::Handle<fz::GameObject> loading;  // the in-scene loading overlay: its ad break, once

  void startUp();
  static const Rows rows;

  // Where a row's object stands in the manager's lists.
  enum class List { None, Nails, Coins, Plaas, Wires, BulbOff };
  struct Slot {
    List list = List::None;
    int index = 0;
  };
  using Effect = fz::Handle<fz::ParticleSystem> LemonManager::*;

  // Rows 1 to 6: into the lemon at `place`, then down to `depth` with the juice `effect`.
  struct PushIn {
    int hides;  // Indicators[hides]
    fz::Vec3 place;
    Effect effect;
    float depth;  // local y at the end of the push
    Slot next;
    int shows;
    Slot alsoArmed[2];  // row 6: the first clip and its nail
  };
  // Rows 7 to 16: a clip onto a nail or coin, or a wire onto a clip, lands at `place`.
  struct Attach {
    int hides;
    fz::Vec3 place;
    Slot next;
    int shows;
    Slot armed[2];  // the next item and the next target
    bool adBreak;   // row 12: the loading overlay's advertisement break
  };
  enum class Family { Connector, Wire };

  // The chains the rows run.
  void pushIn(Contact c, const PushIn& row);                 // rows 1 to 6
  void attach(Contact c, const Attach& row, Family family);  // rows 7 to 16
  void bulbIntoHolder(Contact c);                            // row 17

 private:
  fz::GameObject* in(Slot slot) const;
  fz::GameObject* indicator(int index) const;
};

}  // namespace fizzy
