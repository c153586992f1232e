/*
 * Describes the world sprite to scene files and reports a sorting layer outside the two it knows.
 */
#include "platform/SpriteRenderer.h"

#include "platform/ComponentRegistry.h"

namespace fz {

FZ_REGISTER(SpriteRenderer) {
  t.field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("size", &SpriteRenderer::size)
      .field("sortingLayerName", &SpriteRenderer::sortingLayerName)
      .field("sortingOrder", &SpriteRenderer::sortingOrder)
      .check([](const SpriteRenderer& s, std::vector<std::string>& problems) {
        // The default "Default" passes, so a scene that leaves the layer out gets no problem.
        if (s.sortingLayerName != "Default" && s.sortingLayerName != "Drag")
          problems.push_back("sorting layer \"" + s.sortingLayerName +
                             "\" is neither \"Default\" nor \"Drag\"");
      });
}

}  // namespace fz
