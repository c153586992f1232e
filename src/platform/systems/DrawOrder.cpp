/*
 * Builds the back-to-front list of what is drawn and, when asked, a rank for each visited object
 * that hit testing can compare. One depth-first walk hands out rising sequence numbers while it
 * gathers drawables, and the list is sorted once at the end. With ranks, the walk also records
 * what layer and order each object passes down, so children can look up their parent.
 */
#include "platform/systems/DrawOrder.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/nodes/Canvas.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/nodes/SortingLayer.h"
#include "platform/nodes/SpriteRenderer.h"
#include "platform/nodes/Text.h"

namespace fz {

namespace {

struct LayerAndOrder {
  int layer = 0;
  int order = 0;
};

// The kind of a component that draws, with its own layer and order where it has them; UI kinds
// leave those to their canvas.
struct Drawable {
  DrawItem::Kind kind;
  std::optional<LayerAndOrder> own;
};

// An empty result means the component does not draw; a result with an empty `own` means UI, whose
// place addDrawables takes from the canvas.
std::optional<Drawable> drawableOf(const Component& c) {
  if (auto* sprite = dynamic_cast<const SpriteRenderer*>(&c))
    return Drawable{DrawItem::Sprite, LayerAndOrder{sortingLayerIndex(sprite->sortingLayerName),
                                                    sprite->sortingOrder}};
  if (auto* effect = dynamic_cast<const ParticleSystem*>(&c))
    return Drawable{DrawItem::Particles, LayerAndOrder{sortingLayerIndex(effect->sortingLayerName),
                                                       effect->sortingOrder}};
  if (dynamic_cast<const Image*>(&c)) return Drawable{DrawItem::Image, std::nullopt};
  if (dynamic_cast<const Text*>(&c)) return Drawable{DrawItem::Text, std::nullopt};
  return std::nullopt;
}

}  // namespace

// The nearest Canvas is returned even when it is disabled, so an enabled one further up does not
// take over its UI.
const Canvas* DrawOrder::canvasOf(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (const Canvas* canvas = t->gameObject().getComponent<Canvas>()) return canvas;
  return nullptr;
}

DrawOrder::DrawOrder(const Engine& engine, bool withRanks) {
  engine.forEachLiveObject(
      [this, withRanks](GameObject& object) {
        if (withRanks) return visit(object);
        DrawKey top;
        ++sequence_;  // the object's own place, numbered as visit numbers it
        addDrawables(object, top);
      },
      false);
  // Each item has its own sequence number, so no two keys are equal and the unstable sort still
  // gives one fixed order.
  std::sort(items_.begin(), items_.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.key() < b.key(); });
}

// Objects arrive depth-first, so a parent's place is known before its children's.
void DrawOrder::visit(const GameObject& object) {
  ObjectPlace place;
  if (const Transform* parent = object.transform().parent()) {
    auto it = places_.find(&parent->gameObject());
    if (it != places_.end()) {
      place.childLayer = it->second.childLayer;
      place.childOrder = it->second.childOrder;
    }
  }
  // The object takes its number before its drawables take theirs: a root with one sprite uses 0
  // for itself and 1 for the sprite, and its first child gets 2.
  place.rank = {place.childLayer, place.childOrder, sequence_++};
  DrawKey top;
  // Drawables win over a Canvas on the same object in what children inherit; a disabled Canvas
  // changes nothing, so the inherited values pass through.
  if (addDrawables(object, top)) {
    place.rank = top;
    place.childLayer = top.layer;
    place.childOrder = top.order;
  } else if (const Canvas* canvas = object.getComponent<Canvas>(); canvas && canvas->enabled()) {
    place.childLayer = sortingLayerIndex(canvas->sortingLayerName);
    place.childOrder = canvas->sortingOrder;
  }
  places_[&object] = place;
}

// Adds the object's enabled drawables; `top` becomes the key of the one drawn last.
bool DrawOrder::addDrawables(const GameObject& object, DrawKey& top) {
  bool any = false;
  for (const auto& c : object.components()) {
    if (!c->isActiveAndEnabled()) continue;
    const auto drawable = drawableOf(*c);
    if (!drawable) continue;
    LayerAndOrder where;
    if (drawable->own) {
      where = *drawable->own;
    } else {
      const Canvas* canvas = canvasOf(object);
      if (canvas && !canvas->enabled()) continue;  // a switched-off canvas hides its UI
      if (canvas) where = {sortingLayerIndex(canvas->sortingLayerName), canvas->sortingOrder};
    }
    DrawItem item{c.get(), drawable->kind, where.layer, where.order, sequence_++};
    // The first item must replace `top` unconditionally: a sprite at order -5 on layer 0 would
    // otherwise lose to the default key's order 0.
    if (!any || item.key() > top) top = item.key();
    any = true;
    items_.push_back(item);
  }
  return any;
}

DrawKey DrawOrder::rankOf(const GameObject& object) const {
  auto it = places_.find(&object);
  constexpr int kBelowAll = std::numeric_limits<int>::min();
  // Objects the walk did not visit share this lowest key, so they compare equal to each other.
  return it == places_.end() ? DrawKey{kBelowAll, kBelowAll, kBelowAll} : it->second.rank;
}

std::vector<DrawItem> collectDrawOrder(const Engine& engine) {
  return std::move(DrawOrder(engine, false).items_);
}

}  // namespace fz
