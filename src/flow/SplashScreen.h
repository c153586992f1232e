#pragma once
#include "platform/core/Component.h"

namespace fizzy {

// Waits 3 s of game time, then loads the loading scene without writing the pending index.
class SplashScreen : public fz::Component {
 public:
  void Start() override;
};

}  // namespace fizzy
