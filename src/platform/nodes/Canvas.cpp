/*
 * Registers the canvas's sorting layer and order as named fields.
 */
#include "platform/nodes/Canvas.h"

#include "platform/scene/ComponentRegistry.h"

namespace fz {

FZ_REGISTER(Canvas) {
  t.field("sortingLayerName", &Canvas::sortingLayerName)
      .field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace fz
