#pragma once
#include "experiments/rainbow/RainbowManager.h"
#include "interaction/Kit.h"
#include "platform/core/Math.h"

namespace fizzy {

// The rainbow's step handler, on the three beakers ("Beaker1", "Beaker2", "Beaker3", the
// targets of the first three phases) and on the final jug ("FinalJug", the target of the last).
// Twelve pours in four phases, each phase one chain fed by its row's values:
//   water  (rows 1-3): the jug into Beaker3, Beaker2, Beaker1, chosen by the manager's Counter;
//   soda   (rows 4-6): the soda jar "Front" into the same beakers, the same way and by the same
//                      chain, with the soda's values (Pouring) in place of the water's;
//   colour (rows 7-9): ColorBeaker1, 2, 3 into Beaker3, 2, 1 (purple, red, yellow);
//   final  (rows 10-12): Beaker3, 2, 1 into the final jug.
// Between the colour and the final phase the child stirs the beakers (the manager's buttons);
// the colour phase ends by showing the in-scene loading overlay, `loading`.
class RainbowCollision : public StepHandler<RainbowCollision, RainbowManager> {
 public:
  fz::Handle<fz::GameObject> loading;  // the advertisement break; only Beaker1's is used

  void startUp();
  static const Rows rows;

  // One row's values, as the step tables give them.
  using Object = fz::Handle<fz::GameObject> RainbowManager::*;
  using Effect = fz::Handle<fz::ParticleSystem> RainbowManager::*;
  using Objects = ObjectList RainbowManager::*;
  // What the water's pours and the soda's differ in.
  struct Pouring {
    float tip;          // the angle the jug or the jar tips to
    const char* sound;  // while it pours: "fill", "powder"
    Effect stream;      // E
    Objects layers;     // the beakers' layers that grow, WaterLayers or SodaLayers
    float grownTo;      // their scale
    float growDelay;    // once the stream has reached them
    fz::Tween (*emptying)(const RainbowManager& m, float left);  // the item's own contents
    bool outEveryTime;  // "out" as it goes back after every pour, not only after the last
    ChainPiece (*afterTheLast)(const fz::Handle<RainbowManager>& m);  // what comes next
  };
  struct Pour {  // rows 1-6: c = the Counter value, k = 2 - c the beaker served
    const Pouring& what;
    int c;
    fz::Vec3 over;  // P: where it tips
    float left;     // F: the fill of JugWater after the pour; s: the scale of `sodain`
  };
  struct ColourPour {   // rows 7-9
    int c;              // the indicator
    int k;              // the beaker
    fz::Vec3 over;      // P, in the colour beakers' group
    Effect stream;      // E
    Object left;        // S: the colour left in the colour beaker, emptied
    Object layer;       // L: the colour layer of the beaker, filled
    Object nextColour;  // N: the colour beaker whose turn comes next (none after row 9)
  };
  struct FinalPour {   // rows 10-12
    Object layer;      // L: the beaker's colour layer, poured down to half
    Effect stream;     // E
    Object band;       // D: the band of the final jug it fills
    int nextBeaker;    // NB: the beaker whose turn comes next (-1: none, after row 12)
    Object nextLayer;  // NL: that beaker's colour layer
  };

 private:
  // A row's action: its family's chain with the row's values.
  template <class Row>
  static StepRow<RainbowCollision>::Action with(void (RainbowCollision::*family)(const Row&,
                                                                                 Contact),
                                                Row row) {
    return [family, row](RainbowCollision& handler, Contact c) { (handler.*family)(row, c); };
  }

  void pour(const Pour& row, Contact c);
  void colourPour(const ColourPour& row, Contact c);
  void finalPour(const FinalPour& row, Contact c);
};

}  // namespace fizzy
