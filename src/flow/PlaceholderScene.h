#pragma once
#include "platform/core/Component.h"

namespace fizzy {

// Stands in for a scene whose real content is still being made: its one button goes on the
// way that scene's own ending will (an experiment applies its progress rule and returns to the
// carousel; the carousel opens the next experiment in unlock order; the menu opens the
// carousel; the last scene returns to the carousel).
class PlaceholderScene : public fz::Component {
 public:
  void Next();
};

}  // namespace fizzy
