#include "platform/systems/PointerSystem.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/WorldShape.h"
#include "platform/nodes/Button.h"
#include "platform/nodes/Canvas.h"
#include "platform/nodes/Collider2D.h"
#include "platform/systems/Camera.h"
#include "platform/systems/DrawOrder.h"

namespace fz {

namespace {

// Presses go by the shapes' press areas, which may reach beyond what they meet other shapes with.
bool shapeContains(const GameObject& object, Vec2 world) {
  for (const Collider2D* shape : object.getComponents<Collider2D>())
    if (shape->isActiveAndEnabled() && shape->takesPressAt(world)) return true;
  return false;
}

bool buttonContains(const Button& button, Vec2 world) {
  const std::optional<WorldShape> area = button.pressShape();
  return area && area->contains(world);
}

// The object's button if it is there to be pressed at this point: enabled, on a canvas that is
// drawn, interactable or not.
Button* buttonAt(const GameObject& object, Vec2 world) {
  Button* button = object.getComponent<Button>();
  if (!button || !button->isActiveAndEnabled()) return nullptr;
  const Canvas* canvas = DrawOrder::canvasOf(object);
  if (canvas && !canvas->enabled()) return nullptr;
  return buttonContains(*button, world) ? button : nullptr;
}

// The button that a press at this point on the object clicks: the object's own when it is
// interactable; a greyed one hands the press up to the nearest interactable button it lies in
// (a locked card's play button to the card that shakes its padlock), and otherwise to nothing.
Button* receivingButton(const GameObject& object, Vec2 world) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (Button* button = buttonAt(t->gameObject(), world); button && button->interactable)
      return button;
  return nullptr;
}

// Calls a pointer handler on every enabled component of the object. A handler may add, disable
// or destroy components (or the object), so the list is taken first and each one re-checked.
void send(GameObject& object, void (Component::*handler)()) {
  std::vector<Handle<Component>> components;
  for (const auto& c : object.components()) components.emplace_back(c.get());
  for (const auto& handle : components)
    if (Component* c = handle.get(); c && c->isActiveAndEnabled()) (c->*handler)();
}

}  // namespace

PointerSystem::PointerSystem(Engine& engine) : engine_(engine) {
  engine_.joinFrame(FrameStage::Pointer, [this] { step(); });
}

Vec2 PointerSystem::worldPoint() const {
  return engine_.service<Camera>().screenToWorld(engine_.input().pointerScreen);
}

PointerSystem::Hit PointerSystem::hitTest(Vec2 world) const {
  std::vector<GameObject*> candidates;
  engine_.forEachLiveObject(
      [&](GameObject& object) {
        if (shapeContains(object, world) || buttonAt(object, world)) candidates.push_back(&object);
      },
      false);
  if (candidates.empty()) return {};
  GameObject* top = candidates.front();
  if (candidates.size() > 1) {
    const DrawOrder order(engine_);
    top = *std::max_element(candidates.begin(), candidates.end(),
                            [&](const GameObject* a, const GameObject* b) {
                              return order.rankOf(*a) < order.rankOf(*b);
                            });
  }
  if (shapeContains(*top, world)) {
    Button* own = buttonAt(*top, world);
    return {top, true, own && own->interactable ? own : nullptr};
  }
  Button* button = receivingButton(*top, world);
  return {button ? &button->gameObject() : top, false, button};
}

// Press and release may both arrive in one frame: a quick tap (down, then up) or a let-go and a
// new press (up, then down; the pointer is down at the end of the frame).
void PointerSystem::step() {
  const InputState& input = engine_.input();
  if (input.pointerPressedThisFrame) {
    if (tracking_) release();  // the earlier press ends first, even if its release went missing
    press();
    if (!input.pointerDown) release();
    return;
  }
  if (!tracking_) return;
  // A release can go missing while the game is suspended; the pointer being up ends the press.
  if (input.pointerReleasedThisFrame || !input.pointerDown)
    release();
  else
    drag();
}

void PointerSystem::press() {
  tracking_ = true;
  if (!engine_.service<Camera>().viewport().contains(engine_.input().pointerScreen)) return;
  const Hit hit = hitTest(worldPoint());
  if (hit.button) {
    pressedButton_ = hit.button;
    hit.button->held = true;
  }
  if (hit.shape) {
    pressedObject_ = hit.object;
    if (!engine_.input().held) send(*hit.object, &Component::OnMouseDown);
  }
}

void PointerSystem::drag() {
  if (engine_.input().held) return;
  if (GameObject* object = pressedObject_.get()) send(*object, &Component::OnMouseDrag);
}

void PointerSystem::release() {
  tracking_ = false;
  const Handle<Button> button = pressedButton_;
  const Handle<GameObject> object = pressedObject_;
  pressedButton_.reset();
  pressedObject_.reset();
  if (Button* b = button.get()) {
    b->held = false;
    if (b->interactable && b->isActiveAndEnabled() && buttonContains(*b, worldPoint())) b->click();
  }
  // The click may have held the input or let it go: the release follows what it left.
  if (GameObject* o = object.get(); o && !engine_.input().held) send(*o, &Component::OnMouseUp);
}

}  // namespace fz
