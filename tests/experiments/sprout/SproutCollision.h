#pragma once
#include "experiments/sprout/SproutManager.h"
#include "interaction/Kit.h"

namespace sprout {

// The pot's step handler: the seed, then the watering can.
class SproutCollision : public fizzy::StepHandler<SproutCollision, SproutManager> {
 public:
  void startUp();
  static const Rows rows;

 private:
  void seed(Contact c);
  void water(Contact c);
};

}  // namespace sprout
