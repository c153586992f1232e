// What the trigger benchmarks share: trigger shapes that drift on small circles about their
// homes, so that contacts start and end every frame, and a component that counts the enters.
#pragma once
#include <cmath>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace drifting_shapes {

class EnterCounter : public fz::Component {
 public:
  long* enters = nullptr;
  void OnTriggerEnter2D(fz::Collider2D&) override { ++*enters; }
};

struct Drifter {
  fz::Transform* transform;
  fz::Vec2 home;  // local position
  float phase;
};

// Each shape 0.4 world units from its home, a twentieth of a turn further each frame.
inline void drift(const std::vector<Drifter>& drifters, long frame) {
  for (const Drifter& d : drifters) {
    const float t = static_cast<float>(frame) * 0.05f + d.phase;
    d.transform->setLocalPosition(
        {d.home.x + 0.4f * std::sin(t), d.home.y + 0.4f * std::cos(t), 0});
  }
}

}  // namespace drifting_shapes
