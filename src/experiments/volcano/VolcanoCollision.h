#pragma once
#include "experiments/volcano/VolcanoManager.h"
#include "interaction/Kit.h"

namespace fizzy {

// The volcano's step handler, on the bottle ("Bottle", the target of the first four steps) and
// on the clay ("Clay", an item in step 4 and the target of the vinegar). It keeps no state: which
// step comes next follows from which item has slid in, whose trigger shape is on and which
// indicator shows.
class VolcanoCollision : public StepHandler<VolcanoCollision, VolcanoManager> {
 public:
  void startUp();
  static const Rows rows;

 private:
  void bakingSodaIntoBottle(Contact c);  // row 1
  void glueGunOnBottle(Contact c);       // row 2
  void paperOnBottle(Contact c);         // row 3
  void clayOnBottle(Contact c);          // row 4
  void vinegarIntoClay(Contact c);       // row 5
};

}  // namespace fizzy
