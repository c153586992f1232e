/*
 * Puts small UI trees together in code. A caller makes the root first, then passes it, or an
 * object below it, as the parent of pictures, texts and buttons. Each helper makes its child in
 * the parent's own scene and returns a reference to the new component, so the caller can go on
 * setting it up. No state is kept here between calls.
 */
#include "platform/nodes/AdCanvas.h"

#include <typeindex>

#include "platform/core/Engine.h"
#include "platform/nodes/Button.h"
#include "platform/nodes/Canvas.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/Text.h"
#include "platform/scene/ComponentRegistry.h"

namespace fz {

GameObject& AdCanvas::create(Engine& engine, const std::string& name, int sortingOrder) {
  GameObject& root = engine.persistentScene().createObject(name);
  // A hundred design pixels make one world unit: a child at x = 250 stands 2.5 units right of the
  // root.
  root.transform().setLocalScale({0.01f, 0.01f, 0.01f});
  auto& canvas = root.addComponent<Canvas>();
  canvas.sortingLayerName = "Drag";
  canvas.sortingOrder = sortingOrder;
  return root;
}

Image& AdCanvas::addImage(GameObject& parent, const std::string& name, const std::string& svg,
                          Vec2 size, Vec2 position) {
  GameObject& object = parent.scene().createObject(name, &parent.transform());
  object.transform().setLocalPosition({position.x, position.y, 0});
  auto& image = object.addComponent<Image>();
  image.sprite.file = svg;
  image.size = size;
  return image;
}

Text& AdCanvas::addText(GameObject& parent, const std::string& name, const std::string& text,
                        float fontSize, Vec2 size, Vec2 position) {
  GameObject& object = parent.scene().createObject(name, &parent.transform());
  object.transform().setLocalPosition({position.x, position.y, 0});
  auto& label = object.addComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.size = size;
  return label;
}

Button& AdCanvas::addButton(GameObject& parent, const std::string& name, const std::string& svg,
                            Vec2 size, Vec2 position, Component& target, const char* method,
                            int argument) {
  GameObject& object = addImage(parent, name, svg, size, position).gameObject();
  auto& button = object.addComponent<Button>();
  const ComponentRegistry& registry = ComponentRegistry::instance();
  // typeid on a reference gives the run-time type, so the method is looked up on the target's
  // concrete class and not on Component.
  const TypeInfo* type = registry.find(std::type_index(typeid(target)));
  CallBinding call;
  call.target = Handle<Component>(&target);
  // A type the registry does not know leaves the binding without a method.
  call.method = type ? registry.findMethod(*type, method) : nullptr;
  call.argument = argument;
  button.onClick.push_back(call);
  return button;
}

}  // namespace fz
