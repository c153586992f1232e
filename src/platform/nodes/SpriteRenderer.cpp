#include "platform/nodes/SpriteRenderer.h"

#include "platform/nodes/SortingLayer.h"
#include "platform/scene/ComponentRegistry.h"

namespace fz {

FZ_REGISTER(SpriteRenderer) {
  t.field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("size", &SpriteRenderer::size)
      .field("sortingLayerName", &SpriteRenderer::sortingLayerName)
      .field("sortingOrder", &SpriteRenderer::sortingOrder)
      .check([](const SpriteRenderer& s, std::vector<std::string>& problems) {
        checkSortingLayer(s.sortingLayerName, problems);
      });
}

}  // namespace fz
