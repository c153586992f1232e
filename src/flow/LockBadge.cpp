#include "flow/LockBadge.h"

#include "platform/core/GameObject.h"
#include "platform/nodes/Button.h"
#include "platform/scene/ComponentRegistry.h"

namespace fizzy {

FZ_REGISTER(LockBadge) {
  t.field("padlock", &LockBadge::padlock).field("playSymbol", &LockBadge::playSymbol);
}

// Every Start of a frame runs before its first Update, so the gate has acted by the first time
// this runs, and the badge is right in the first picture.
void LockBadge::Update() {
  const auto* button = gameObject().getComponent<fz::Button>();
  const bool open = button && button->interactable;
  if (auto* lock = padlock.get(); lock && lock->activeSelf() == open) lock->setActive(!open);
  if (auto* play = playSymbol.get(); play && play->activeSelf() != open) play->setActive(open);
}

}  // namespace fizzy
