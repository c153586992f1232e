/*
 * Ranks layer names by exact comparison: "drag" in lower case gets 0, as "Default" does, and the
 * check adds a problem for it.
 */
#include "platform/nodes/SortingLayer.h"

namespace fz {

int sortingLayerIndex(const std::string& layerName) {
  return layerName == kDragSortingLayer ? 1 : 0;
}

void checkSortingLayer(const std::string& layerName, std::vector<std::string>& problems) {
  if (layerName != kDefaultSortingLayer && layerName != kDragSortingLayer)
    problems.push_back("sorting layer \"" + layerName + "\" is neither \"" + kDefaultSortingLayer +
                       "\" nor \"" + kDragSortingLayer + "\"");
}

}  // namespace fz
