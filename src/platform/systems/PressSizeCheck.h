#pragma once
#include <functional>
#include <string>
#include <vector>

namespace fz {

class GameObject;
class Scene;

// Fingertip targets: every object a child presses or drags must take presses over at least
// kFingertip design pixels on its short side, in the world (its parents' scale included).
// The pressable objects of a scene are its buttons with a bound call (interactable or greyed)
// and the objects `pressedByShape` names (the game's dragged items), through their trigger
// shapes' press areas.
//
// A smaller press area is allowed only where growing it to a fingertip, around its centre, would
// cover the press area of another pressable object: those two share the room between them.
// Objects are measured where the scene file puts them, inactive ones too (items wait off the
// screen and slide in).
class PressSizeCheck {
 public:
  static constexpr float kFingertip = 150;  // design pixels: 9 mm on a 6.1-inch phone

  using PressedByShape = std::function<bool(const GameObject&)>;
  explicit PressSizeCheck(PressedByShape pressedByShape)
      : pressedByShape_(std::move(pressedByShape)) {}

  // One line a press area too small, naming `label` (the scene file), the object's path and its
  // size in design pixels.
  void checkScene(const Scene& scene, const std::string& label,
                  std::vector<std::string>& problems) const;

 private:
  PressedByShape pressedByShape_;
};

}  // namespace fz
