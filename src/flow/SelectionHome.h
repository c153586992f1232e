#pragma once
#include "platform/core/Component.h"

namespace fizzy {

// The carousel's way back to the main menu: its home button, and the back key. The menu is
// loaded directly, as the menu's play button loads the carousel.
class SelectionHome : public fz::Component {
 public:
  void Home();

  void Update() override;
};

}  // namespace fizzy
