/*
 * Describes to scene files the two sorting fields of a canvas.
 */
#include "platform/Canvas.h"

#include "platform/ComponentRegistry.h"

namespace fz {

FZ_REGISTER(Canvas) {
  t.field("sortingLayerName", &Canvas::sortingLayerName)
      .field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace fz
