#include "interaction/NotYet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/AudioManager.h"
#include "interaction/Drag.h"
#include "interaction/Wobble.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nodes/Button.h"
#include "platform/nodes/Collider2D.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/SpriteRenderer.h"
#include "platform/systems/Camera.h"
#include "platform/systems/DrawOrder.h"
#include "platform/systems/PointerSystem.h"
#include "platform/tween/Tweens.h"

namespace fizzy {

namespace {

constexpr float kWobbleDegrees = 10.0f;  // smaller than a wrong drop's: a nudge, not a no
constexpr float kWobbleSeconds = 0.4f;
// A finger this far (world units: 20 design pixels) from where it pressed a button has left it
// on purpose: a drag, not a tap that slipped.
constexpr float kDragDistance = 0.2f;

bool drawsItself(const fz::GameObject& object) {
  return object.getComponent<fz::SpriteRenderer>() || object.getComponent<fz::Image>();
}

bool anyShapeContains(const fz::GameObject& object, fz::Vec2 world) {
  for (const fz::Collider2D* shape : object.getComponents<fz::Collider2D>())
    if (shape->containsWorldPoint(world)) return true;
  return false;
}

}  // namespace

void NotYet::Update() {
  const fz::InputState& input = engine().input();
  const fz::PointerSystem* pointer = engine().findService<fz::PointerSystem>();
  if (input.held || !pointer) {
    heldButton_.reset();
    return;
  }
  const fz::Vec2 world = pointer->worldPoint();
  if (input.pointerPressedThisFrame) {
    heldButton_.reset();
    // A press in the letterbox bars goes to nothing: nothing is drawn there.
    if (engine().service<fz::Camera>().viewport().contains(input.pointerScreen))
      answerPress(*pointer, world, input.pointerDown);
  } else if (heldButton_) {
    watchHeldButton(*pointer, world);
  }
}

// What the pointer gave the press to, as its hit test says (nothing has moved since).
void NotYet::answerPress(const fz::PointerSystem& pointer, fz::Vec2 world, bool stillDown) {
  const fz::PointerSystem::Hit hit = pointer.hitTest(world);
  if (hit.button) {  // a tap on it is right; a drag away from it is answered once it leaves
    if (stillDown) {
      heldButton_ = fz::Handle<fz::Button>(hit.button);
      pressedAt_ = world;
    }
    return;
  }
  if (hit.object && !hit.shape) {
    // A greyed button. Pressed and let go in one frame, it may be one that its own click has
    // just greyed (the funnel goes out of use as it opens): that tap was right.
    if (stillDown) answer(*hit.object);
    return;
  }
  if (hit.shape) {  // its components had the press: an item that takes presses took it
    const Drag* drag = hit.object->getComponent<Drag>();
    if (drag && drag->takesPresses()) return;
  }
  // What the child sees there on top, the pressed object or an item or target whose shape is
  // off drawn over it (an item in the middle of its step, over its target).
  // (A shape with no picture of its own is not seen: it hides nothing under it.)
  const bool pressedIsSeen = hit.shape && (drawsItself(*hit.object) || playsAPart(*hit.object));
  fz::GameObject* seen = topmostUnder(world, pressedIsSeen ? hit.object : nullptr);
  if (seen && playsAPart(*seen)) answer(*seen);
}

void NotYet::watchHeldButton(const fz::PointerSystem& pointer, fz::Vec2 world) {
  fz::Button* button = heldButton_.get();
  if (!button || !button->held) {  // let go: it clicked, or the finger came back in time
    heldButton_.reset();
    return;
  }
  const fz::Vec2 moved = world - pressedAt_;
  if (std::hypot(moved.x, moved.y) < kDragDistance) return;
  if (pointer.hitTest(world).button == button) return;
  heldButton_.reset();
  answer(button->gameObject());
}

// An item, or a target the child can see: one without a picture of its own (the boat's mounting
// area, drawn by the bottle it lies on) leaves the answer to what is drawn there.
bool NotYet::playsAPart(const fz::GameObject& object) const {
  if (object.getComponent<Drag>()) return true;
  return drawsItself(object) && isTarget && isTarget(object);
}

// The top-most of `pressed` and the items and seen targets whose shapes, on or off, hold the
// point.
fz::GameObject* NotYet::topmostUnder(fz::Vec2 world, fz::GameObject* pressed) const {
  std::vector<fz::GameObject*> found;
  if (pressed) found.push_back(pressed);
  engine().forEachLiveObject(
      [&](fz::GameObject& object) {
        if (&object != pressed && playsAPart(object) && anyShapeContains(object, world))
          found.push_back(&object);
      },
      false);
  if (found.size() <= 1) return found.empty() ? nullptr : found.front();
  const fz::DrawOrder order(engine());
  return *std::max_element(found.begin(), found.end(),
                           [&](const fz::GameObject* a, const fz::GameObject* b) {
                             return order.rankOf(*a) < order.rankOf(*b);
                           });
}

void NotYet::answer(fz::GameObject& object) {
  playSound("not yet");
  const fz::Tweens* tweens = engine().findService<fz::Tweens>();
  if (tweens && tweens->countOf(object) > 0) return;
  Wobble::of(object).start(kWobbleDegrees, kWobbleSeconds);
}

}  // namespace fizzy
