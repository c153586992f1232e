#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/WorldShape.h"

namespace fz {

class Collider2D;
class Component;
class Engine;
class Scene;
class Transform;

// Contacts between trigger shapes. Each frame (after the updates, tweens and delayed calls) it
// finds the pairs of enabled shapes on active objects that overlap in the world; a pair that did
// not overlap in the previous round, or one of whose shapes has been switched off and on again
// since, is a new contact: every enabled component of each object gets OnTriggerEnter2D with the
// other object's shape. Shapes of the same object never pair.
//
// The shapes are gathered in one walk of the hierarchy that works out each object's world matrix
// once. Pairs are found on a uniform grid of the shapes' world bounds, its cells about twice the
// size of a typical shape, so that a shape meets only its neighbours whatever the scene's size; a
// huge shape, one that covers a good share of the grid, is tested against every other shape
// instead. The pairs whose bounds meet are then tested exactly (WorldShape::overlaps). Nothing is
// allocated in a round once the scene's shapes and contacts have been seen.
class TriggerSystem {
 public:
  // Joins the frame at its Triggers step: engine.service<TriggerSystem>() makes and joins it.
  explicit TriggerSystem(Engine& engine);

  // One round of contact finding and enter events (the Triggers stage runs this).
  void step();

  // Pairs that overlapped in the last round.
  std::size_t contactCount() const { return contacts_.size(); }

 private:
  // The cells a shape's bounds cover: columns x0..x1, rows y0..y1.
  struct CellSpan {
    int x0, y0, x1, y1;
  };
  struct Shape {
    Collider2D* collider;
    const void* owner;  // the object: shapes of one object never pair
    WorldShape shape;
  };
  // A shape as a cell lists it: what the first test and the choice of cell read.
  struct CellEntry {
    WorldBounds bounds;
    std::uint32_t shape;
    int column, row;  // the shape's first cell
  };
  // An object on the path of the hierarchy walk, and its world matrix once it is needed.
  struct WalkStep {
    const Transform* transform = nullptr;
    Affine world;
    bool known = false;
  };
  struct KnownType {
    const std::type_info* type = nullptr;
    bool isCollider = false;
  };
  static constexpr std::size_t kTypeSlots = 256;
  struct PairKey {
    const Collider2D* first;
    const Collider2D* second;
    friend bool operator==(const PairKey&, const PairKey&) = default;
    friend bool operator<(const PairKey& a, const PairKey& b) {
      const std::less<const Collider2D*> less;
      return a.first != b.first ? less(a.first, b.first) : less(a.second, b.second);
    }
  };
  // A pair as remembered between rounds, ordered by its key.
  struct Contact {
    PairKey key;
    Handle<Collider2D> first, second;
    std::uint32_t firstEnables = 0, secondEnables = 0;
  };
  // A new contact waiting for its enter events, in hierarchy order.
  struct Entered {
    Handle<Collider2D> a, b;
  };

  Collider2D* asCollider(Component& component);
  void gatherShapes();
  void gatherUnder(const Transform& transform, std::size_t depth);
  const Affine& worldAt(std::size_t depth);
  void layOutGrid();
  CellSpan cellsOf(const WorldBounds& bounds) const;
  void fillGrid();
  void findOverlaps();
  void testCell(std::size_t cell, int column, int row);
  void testHugeShapes();
  void testPair(std::uint32_t i, std::uint32_t j);
  bool continues(const PairKey& key) const;
  void dispatch(const std::vector<Entered>& entered);
  void forgetScene(const Scene& scene);

  Engine& engine_;
  std::array<KnownType, kTypeSlots> knownTypes_{};
  std::vector<Contact> contacts_;  // sorted by key
  // Reused each round.
  std::vector<Shape> shapes_;
  std::vector<WalkStep> walk_;
  std::vector<float> extents_;
  double originX_ = 0, originY_ = 0;
  double perCell_ = 1;  // cells per world unit
  int columns_ = 1, rows_ = 1;
  std::vector<std::uint32_t> huge_;
  std::vector<WorldBounds> bounds_;       // of shapes_, side by side
  std::vector<CellSpan> spans_;           // of shapes_; an empty one for a huge shape
  std::vector<std::uint32_t> cellStart_;  // shapes of cell c: cellEntries_[cellStart_[c] ..]
  std::vector<CellEntry> cellEntries_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> overlaps_;
  std::vector<Contact> next_;
  std::vector<Entered> entered_;
};

}  // namespace fz
