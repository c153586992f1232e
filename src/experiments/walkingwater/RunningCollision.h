#pragma once
#include "experiments/walkingwater/RunningManager.h"
#include "interaction/Kit.h"
#include "platform/core/Math.h"

namespace fizzy {

// The walking water's step handler, on the four beakers ("Front1" to "Front4") and the three
// colour bottles ("PurpleColor", "RedColor", "GreenColor"). It keeps no state: apart from the
// manager's jug `Counter`, which step comes next follows from whose trigger shapes are on and
// which hand shows.
//
// Thirteen rows in four families, each one chain fed by its row's values: the jug fills the four
// beakers, the dropper dips into a bottle and squeezes into a beaker three times, and three
// tissues are hung between neighbouring beakers.
class RunningCollision : public StepHandler<RunningCollision, RunningManager> {
 public:
  void startUp();
  static const Rows rows;

  using Object = fz::Handle<fz::GameObject> RunningManager::*;
  using Effect = fz::Handle<fz::ParticleSystem> RunningManager::*;

  // Rows 1 to 4: the jug pours into beaker `beaker` (hand `beaker` hides) from `dropAt`, and
  // is left at `jugLevel`.
  struct Pour {
    int beaker;
    fz::Vec3 dropAt;
    float jugLevel;
  };
  // Rows 5, 7, 9: the dropper fills its `layer` from `bottle`; then beaker `beaker` waits.
  struct Dip {
    int hand;
    Click click;
    fz::Vec3 dropAt;
    Object bottle;
    Object layer;
    int beaker;
  };
  // Rows 6, 8, 10: the dropper empties its `layer` into beaker `beaker`, whose `tint` fades in
  // after `tintDelay`; then the next bottle waits (its hand and shape), or, after the last
  // colour, the dropper and the stand leave and the first tissue comes.
  struct Squeeze {
    int beaker;
    Click click;
    fz::Vec3 dropAt;
    Effect drops;
    Object layer;
    Object tint;
    float tintDelay;
    int nextHand;  // -1 after the last colour
    Object nextBottle;
  };
  // Rows 11 to 13: a tissue hangs from beaker `beaker` into the next; its colour climbs over;
  // then the next tissue slides in for the next beaker, or, after the last, the end.
  struct Hang {
    int beaker;
    fz::Vec3 dropAt;
    Object nextTissue;  // null for the last tissue
    int nextHand;
    int nextBeaker;
  };

 private:
  void pourJug(Contact c, const Pour& p);            // rows 1 to 4
  void dipDropper(Contact c, const Dip& d);          // rows 5, 7, 9
  void squeezeDropper(Contact c, const Squeeze& s);  // rows 6, 8, 10
  void hangTissue(Contact c, const Hang& h);         // rows 11 to 13

  // How the jug's and the dropper's chains end, the item being the contact's.
  ChainPiece backForTheNextBeaker(const Contact& c, int beaker);        // rows 1 to 3
  ChainPiece jugMakesWayForTheStand(const Contact& c);                  // row 4
  ChainPiece backForTheNextBottle(const Contact& c, const Squeeze& s);  // rows 6 and 8
  ChainPiece dropperAndStandLeave(const Contact& c);                    // row 10

  static StepRow<RunningCollision>::Action pour(Pour p);
  static StepRow<RunningCollision>::Action dip(Dip d);
  static StepRow<RunningCollision>::Action squeeze(Squeeze s);
  static StepRow<RunningCollision>::Action hang(Hang h);
};

}  // namespace fizzy
