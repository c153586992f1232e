#pragma once
#include "experiments/balloon/BaloonManager.h"
#include "interaction/Kit.h"

namespace fizzy {

// The balloon's step handler, on the bottle ("Bottle"), the bowl of baking soda ("Bowl") and
// the balloon ("Baloon"); it also opens the funnel (FunnelOpen, bound to the funnel's button).
// It keeps no state: which step comes next follows from which trigger shapes, Drags and buttons
// are on and which hint shows.
class BaloonInfiltrate : public StepHandler<BaloonInfiltrate, BaloonManager> {
 public:
  void startUp();
  void FunnelOpen();
  static const Rows rows;

 private:
  void vinegarIntoBottle(Contact c);  // row 1
  void spoonIntoBowl(Contact c);      // row 2
  void spoonOverBalloon(Contact c);   // row 3
  void balloonOnBottle(Contact c);    // row 4
};

}  // namespace fizzy
