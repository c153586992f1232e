#pragma once
#include <string>
#include <vector>

namespace fz {

// Sorting layers from the back: "Default" = 0, "Drag" = 1 (a held item draws over the scene).
// A name that is neither draws on "Default"; the content check reports such names.
constexpr const char* kDefaultSortingLayer = "Default";
constexpr const char* kDragSortingLayer = "Drag";

int sortingLayerIndex(const std::string& layerName);
// The content check of a sorting layer name: a problem is added when it is neither layer.
void checkSortingLayer(const std::string& layerName, std::vector<std::string>& problems);

}  // namespace fz
