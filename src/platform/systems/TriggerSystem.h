#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/WorldShape.h"

namespace fz {

class Collider2D;
class Engine;
class Scene;

// Contacts between trigger shapes. Each frame (after the updates, tweens and delayed calls) it
// finds the pairs of enabled shapes on active objects that overlap in the world; a pair that did
// not overlap in the previous round, or one of whose shapes has been switched off and on again
// since, is a new contact: every enabled component of each object gets OnTriggerEnter2D with the
// other object's shape. Shapes of the same object never pair.
//
// Pairs are found by sort-and-sweep of the shapes' world bounds along the axis on which the
// shapes spread out most, then tested exactly (WorldShape::overlaps).
class TriggerSystem {
 public:
  // Joins the frame at its Triggers step: engine.service<TriggerSystem>() makes and joins it.
  explicit TriggerSystem(Engine& engine);

  // One round of contact finding and enter events (the Triggers stage runs this).
  void step();

  // Pairs that overlapped in the last round.
  std::size_t contactCount() const { return contacts_.size(); }

 private:
  struct Shape {
    Collider2D* collider;
    const void* owner;  // the object: shapes of one object never pair
    WorldShape shape;
    WorldBounds bounds;
  };
  // A shape's bounds along the sweep axis and across it.
  struct SweepEntry {
    float begin, end, acrossMin, acrossMax;
    std::size_t shape;
  };
  struct PairKey {
    const Collider2D* first;
    const Collider2D* second;
    friend bool operator==(const PairKey&, const PairKey&) = default;
  };
  struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const {
      const std::size_t a = std::hash<const void*>()(k.first);
      return a ^ (std::hash<const void*>()(k.second) + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
    }
  };
  // A pair as remembered between rounds, in the order of its key.
  struct Contact {
    Handle<Collider2D> first, second;
    std::uint32_t firstEnables = 0, secondEnables = 0;
  };
  using ContactMap = std::unordered_map<PairKey, Contact, PairKeyHash>;
  // A new contact waiting for its enter events, in hierarchy order.
  struct Entered {
    Handle<Collider2D> a, b;
  };

  void gatherShapes();
  void findOverlaps();
  bool continues(const PairKey& key) const;
  void dispatch(const std::vector<Entered>& entered);
  void forgetScene(const Scene& scene);

  Engine& engine_;
  ContactMap contacts_;
  // Reused each round.
  std::vector<Shape> shapes_;
  std::vector<SweepEntry> sweep_;
  std::vector<SweepEntry> open_;
  std::vector<std::pair<std::size_t, std::size_t>> overlaps_;
  ContactMap next_;
};

}  // namespace fz
