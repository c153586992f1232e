/*
 * Builds one scene with sprites, particles and canvas elements and checks the exact back-to-front
 * list collected from it. The objects are made in an order that differs from the expected one, so
 * creation order alone cannot pass. Some are switched off in different ways and must not appear in
 * the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/nodes/Canvas.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/nodes/SpriteRenderer.h"
#include "platform/nodes/Text.h"
#include "platform/systems/DrawOrder.h"
#include "support/TestScene.h"

namespace fz {
namespace {

GameObject& sprite(TestEngine& t, const std::string& name, const char* layer, int order,
                   GameObject* parent = nullptr) {
  GameObject& o = t.make(name, parent);
  auto& s = o.addComponent<SpriteRenderer>();
  s.sortingLayerName = layer;
  s.sortingOrder = order;
  return o;
}

GameObject& canvas(TestEngine& t, const std::string& name, int order) {
  GameObject& o = t.make(name);
  o.transform().setLocalScale({0.01f, 0.01f, 0.01f});
  o.addComponent<Canvas>().sortingOrder = order;
  return o;
}

// Layer, then order in layer, then hierarchy (current scene, then survivors); UI takes its
// canvas's layer and order; what is switched off is left out.
TEST(DrawOrder, ListsWhatIsDrawnBackToFront) {
  TestEngine t;
  sprite(t, "Front", "Default", 5);
  GameObject& back = sprite(t, "Back", "Default", 0);
  sprite(t, "BackChild", "Default", 0, &back);
  // The layer counts before the order: despite its -10, this comes last, after everything on the
  // Default layer.
  sprite(t, "Held", "Drag", -10);
  sprite(t, "Unseen", "Default", 0).getComponent<SpriteRenderer>()->setEnabled(false);
  // Order 1 puts the canvas's elements after the sprites of order 0 and before "Front" with its 5.
  GameObject& ui = canvas(t, "Canvas", 1);
  t.make("Panel", &ui).addComponent<Image>();
  t.make("Label", &ui).addComponent<Text>();
  t.make("Hidden", &ui).addComponent<Image>().setEnabled(false);
  GameObject& off = t.make("Off", &ui);
  off.addComponent<Image>();
  // Here the whole object is inactive while its Image stays enabled; "Hidden" above is the
  // reverse.
  off.setActive(false);
  t.make("Sparks").addComponent<ParticleSystem>();
  GameObject& offCanvas = canvas(t, "OffCanvas", 0);
  offCanvas.getComponent<Canvas>()->setEnabled(false);
  // The Image is enabled and its object active, so only the disabled canvas above it keeps it out.
  t.make("Ghost", &offCanvas).addComponent<Image>();
  GameObject& survivor = sprite(t, "Survivor", "Default", 0);
  t.engine.dontDestroyOnLoad(survivor);
  survivor.transform().setAsFirstSibling();  // still after the current scene's objects

  // Name and kind are compared together, so an item listed under the right object but with the
  // wrong kind fails too.
  std::vector<std::pair<std::string, DrawItem::Kind>> drawn;
  for (const DrawItem& item : collectDrawOrder(t.engine))
    drawn.emplace_back(item.component->gameObject().name, item.kind);
  const std::vector<std::pair<std::string, DrawItem::Kind>> expected{
      {"Back", DrawItem::Sprite},      {"BackChild", DrawItem::Sprite},
      {"Sparks", DrawItem::Particles}, {"Survivor", DrawItem::Sprite},
      {"Panel", DrawItem::Image},      {"Label", DrawItem::Text},
      {"Front", DrawItem::Sprite},     {"Held", DrawItem::Sprite}};
  EXPECT_EQ(drawn, expected);
}

}  // namespace
}  // namespace fz
