#pragma once
#include "experiments/rcboat/RcManager.h"
#include "interaction/Kit.h"
#include "platform/core/Math.h"

namespace fizzy {

// The boat's step handler, on the bottle ("Bottle": the drill, the straws, the bottle's glue
// and the tyres) and on the mounting area ("Collide": its glue, the battery, the motor and the
// fan). It keeps no state: which use of the drill, the glue gun or the tyres is due is the
// manager's `Counter`; everything else follows from which item is in view with its shape on.
class RcCollision : public StepHandler<RcCollision, RcManager> {
 public:
  void startUp();
  void OnTriggerEnter2D(fz::Collider2D& other) override;

  static const Rows rows;                               // rows 1 to 15
  static const ItemNamePartRows<RcCollision> tyreRows;  // rows 16 to 19: any "...Tyre..."

 private:
  // What each family's rows differ in (the values of their tables).
  using ItemField = fz::Handle<fz::GameObject> RcManager::*;
  struct HoleRow {  // rows 1 to 4
    int k;          // Counter: the hole's number from 0
    fz::Vec3 P;     // where the drill goes
    float X1, X2;   // how far the bit goes in, where the drill rests
  };
  struct StrawRow {  // rows 5 and 6
    fz::Vec3 P;      // at the hole, ready to go through
    ItemField nextItem;
    bool fireworks;  // the last straw
  };
  enum class AfterGlue { NextBead, ToMountingArea, BackToWait, Leave };
  struct GlueRow {  // rows 7 to 12
    fz::Vec3 P;     // the nozzle at the top of the bead
    ItemField layer;
    float Y;  // the nozzle at the bottom of the bead
    float seconds;
    AfterGlue after;
  };
  struct PartRow {  // rows 13 to 15; the fan's `next` is Tyres[0]
    fz::Vec3 P;
    ItemField nextItem;
    bool spark;  // the motor
  };
  struct TyreRow {  // rows 16 to 19
    int k;          // Counter: the slot
    fz::Vec3 P;
    bool firstSibling;
  };

  using Action = StepRow<RcCollision>::Action;
  static Action drill(HoleRow row);
  static Action straw(StrawRow row);
  static Action glue(GlueRow row);
  static Action part(PartRow row);
  static Action tyre(TyreRow row);

  void drillHole(Contact c, const HoleRow& row);
  void pushStraw(Contact c, const StrawRow& row);
  void layBead(Contact c, const GlueRow& row);
  void placePart(Contact c, const PartRow& row);
  void fitTyre(Contact c, const TyreRow& row);

  ChainPiece drillWaits(Contact c, bool idleKept);
  ChainPiece drillLeaves(Contact c);
  ChainPiece afterBead(Contact c, AfterGlue after);
  ChainPiece nextTyre(int k);
  ChainPiece boatDone();
};

}  // namespace fizzy
