#pragma once
#include <string>

namespace fz {

class ComponentRegistry;

// The JSON Schema (draft-07) of scene and prefab files, made from the component registry: every
// key the loader takes, every registered component with its fields, their kinds and which of
// them a scene must set. An editor that reads it completes scene files and flags the mistakes the
// loader refuses. The text is pretty-printed with its keys in a fixed order and ends in a newline;
// content/scene.schema.json is a copy of it.
std::string sceneSchemaText(const ComponentRegistry& registry);

}  // namespace fz
