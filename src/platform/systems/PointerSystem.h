#pragma once
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace fz {

class Button;
class Engine;
class GameObject;
class Collider2D;

// The one pointer (mouse or touch) delivered to the scene, each frame before the updates.
// A press goes to the top-most drawn object under it among those with an enabled trigger shape
// whose press area (Collider2D::pressShape) contains the point, or an enabled button whose
// rectangle (Button::pressShape) contains it:
// - an object with a shape gets OnMouseDown on every enabled component, then OnMouseDrag every
//   frame while the pointer stays down, and OnMouseUp at the release, wherever that happens;
// - an interactable button is held from the press; at the release it lets go and clicks if the
//   pointer is still over it and it is still interactable;
// - a button that is not interactable takes the press too, so that nothing under it (a card
//   sliding under a greyed arrow) is pressed through it. It hands the press to the nearest
//   interactable button it lies in, if one of its parents has one there (a locked card's play
//   button to the card, whose own button shakes the padlock); otherwise the press does nothing.
// Presses in the letterbox bars go to nothing: nothing is drawn there.
// While the game holds the input (InputState::held, the pause panel open) buttons work as ever;
// an object's shape still takes the press it is on top for, but its components get no
// OnMouseDown, OnMouseDrag or OnMouseUp: each call is left out when it falls in the hold.
class PointerSystem {
 public:
  // Joins the frame at its Pointer step: engine.service<PointerSystem>() makes and joins it.
  explicit PointerSystem(Engine& engine);

  // The pointer's position in world units.
  Vec2 worldPoint() const;

  // What a press at this world point would go to.
  struct Hit {
    GameObject* object = nullptr;
    bool shape = false;        // the press area of one of the object's trigger shapes holds it
    Button* button = nullptr;  // the interactable button that the press would click, if any
  };
  Hit hitTest(Vec2 world) const;

  // The object that took the current press through its shape, if any (empty once destroyed).
  GameObject* pressedObject() const { return pressedObject_.get(); }

  // Reads this frame's pointer from the engine's input (the Pointer stage runs this).
  void step();

 private:
  void press();
  void drag();
  void release();

  Engine& engine_;
  bool tracking_ = false;  // a press is in progress (it may have hit nothing)
  Handle<GameObject> pressedObject_;
  Handle<Button> pressedButton_;
};

}  // namespace fz
