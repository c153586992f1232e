/*
 * Turns enabling and disabling into at most one Awake and paired OnEnable and OnDisable calls;
 * each flag changes before its handler runs, so a re-entrant call returns early.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace fz {

Transform& Component::transform() const {
  return owner_->transform();
}
Engine& Component::engine() const {
  return owner_->engine();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  engine().noteHierarchyChange();
  // In a scene not yet live, or under an inactive object, no handler runs here.
  if (!owner_->scene().live() || !owner_->activeInHierarchy()) return;
  if (enabled) {
    runAwakeIfNeeded();
    // Awake may have disabled the component again, so the flag is read afresh.
    if (enabled_) notifyEnable();
  } else {
    notifyDisable();
  }
}

void Component::runAwakeIfNeeded() {
  if (awoken_ || destroyPending_) return;
  awoken_ = true;
  Awake();
}

void Component::notifyEnable() {
  if (enableNotified_ || destroyPending_) return;
  enableNotified_ = true;
  OnEnable();
}

void Component::notifyDisable() {
  if (!enableNotified_) return;
  enableNotified_ = false;
  OnDisable();
}

}  // namespace fz
