#pragma once
#include <nlohmann/json.hpp>

#include "platform/scene/SceneValue.h"

namespace fz {

using Json = nlohmann::json;

// For the few files that parse or walk the JSON text themselves (the loader, the value
// readers): the bridge between the library's values and the views the field readers get.
// Field descriptions and components never include this header.
struct SceneValueAccess {
  static SceneValue view(const Json& value) { return SceneValue(&value); }
  static const Json& json(const SceneValue& value) {
    return *static_cast<const Json*>(value.node_);
  }
};

}  // namespace fz
