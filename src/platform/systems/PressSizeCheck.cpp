#include "platform/systems/PressSizeCheck.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/WorldShape.h"
#include "platform/nodes/Button.h"
#include "platform/nodes/Collider2D.h"

namespace fz {

namespace {

constexpr float kDesignPixelsPerWorldUnit = 100;  // a canvas's scale is 0.01

struct PressArea {
  const GameObject* object;
  WorldShape shape;
};

float length(Vec2 v) {
  return std::hypot(v.x, v.y);
}

// The two sides of a press area in design pixels (a turned box keeps its sides).
Vec2 sidesOf(const WorldShape& shape) {
  return Vec2{length(shape.axisX()), length(shape.axisY())} * (2 * kDesignPixelsPerWorldUnit);
}

// The same box with each side raised to a fingertip, around the same centre, turned as it is.
WorldShape grownToFingertip(const WorldShape& shape) {
  const float half = PressSizeCheck::kFingertip / 2 / kDesignPixelsPerWorldUnit;
  auto grown = [half](Vec2 axis) {
    const float l = length(axis);
    return l >= half ? axis : (l > 0 ? axis * (half / l) : Vec2{half, 0});
  };
  Vec2 x = grown(shape.axisX()), y = grown(shape.axisY());
  if (length(shape.axisY()) == 0) y = Vec2{-x.y, x.x};  // a squashed box grows square
  return WorldShape(WorldShape::Kind::Box, shape.centre(), x, y);
}

// Items that wait in one pile off the screen come in one at a time: they are no neighbours.
bool sameSpot(const WorldShape& a, const WorldShape& b) {
  return length(a.centre() - b.centre()) < 0.01f;
}

bool pressedThroughButton(const Button& button) {
  return !button.onClick.empty();
}

std::string sizeText(Vec2 sides) {
  std::ostringstream text;
  text << std::lround(sides.x) << " x " << std::lround(sides.y);
  return text.str();
}

}  // namespace

void PressSizeCheck::checkScene(const Scene& scene, const std::string& label,
                                std::vector<std::string>& problems) const {
  std::vector<PressArea> areas;
  scene.forEachObject(
      [&](GameObject& object) {
        if (const Button* button = object.getComponent<Button>();
            button && pressedThroughButton(*button))
          if (std::optional<WorldShape> shape = button->pressShape())
            areas.push_back({&object, *shape});
        if (pressedByShape_ && pressedByShape_(object))
          for (const Collider2D* collider : object.getComponents<Collider2D>())
            areas.push_back({&object, collider->pressShape()});
      },
      true);
  for (const PressArea& area : areas) {
    const Vec2 sides = sidesOf(area.shape);
    if (std::min(sides.x, sides.y) >= kFingertip - 0.5f) continue;
    const WorldShape grown = grownToFingertip(area.shape);
    const bool sharesRoom = std::any_of(areas.begin(), areas.end(), [&](const PressArea& other) {
      return other.object != area.object && !sameSpot(area.shape, other.shape) &&
             grown.overlaps(other.shape);
    });
    if (sharesRoom) continue;
    problems.push_back(label + ": " + area.object->path() + " takes presses over " +
                       sizeText(sides) + " design pixels; a fingertip needs " +
                       std::to_string(static_cast<int>(kFingertip)) +
                       " on the short side (a trigger shape's pressSize, a button's size)");
  }
}

}  // namespace fz
