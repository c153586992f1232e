/*
 * Makes the sprite's fields known to scene data by name and lets a tween fade the picture through
 * its colour's alpha, leaving red, green and blue alone.
 */
#include "platform/nodes/SpriteRenderer.h"

#include "platform/nodes/SortingLayer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"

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

namespace {
// The casts are unchecked, so this channel may only be paired with a SpriteRenderer; fade's
// parameter type sees to that.
constexpr TweenChannel kSpriteAlpha{
    [](const Component& c) { return static_cast<const SpriteRenderer&>(c).color.a; },
    [](Component& c, float alpha) { static_cast<SpriteRenderer&>(c).color.a = alpha; }};
}  // namespace

Tween fade(TweenTargetOf<SpriteRenderer> sprite, float alpha, float seconds) {
  return Tween(sprite.target, kSpriteAlpha, alpha, seconds);
}

}  // namespace fz
