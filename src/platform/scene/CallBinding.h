#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fz {

struct MethodInfo;

// A control's bound call, as a scene editor sets it: a public method of a component with no
// argument or one int or bool. Bound at load; calling a binding whose target is gone does nothing.
struct CallBinding {
  Handle<Component> target;
  const MethodInfo* method = nullptr;
  int argument = 0;

  void invoke() const;
  std::string describe() const;  // "SettingController.Pause"
};

}  // namespace fz
