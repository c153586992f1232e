#pragma once
#include "platform/core/Component.h"

namespace fizzy {

// A button's way straight to the carousel.
class GamePlay : public fz::Component {
 public:
  void LoadMain();
};

}  // namespace fizzy
