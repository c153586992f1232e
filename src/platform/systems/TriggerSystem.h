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
// The shapes are listed in one walk of the hierarchy, kept while the hierarchy stays as it was
// (Engine::hierarchyVersion); each round works out the world matrix of every object on the way
// to a shape once, parents first. Pairs are found on a uniform grid of the shapes' world bounds,
// its cells about twice the size of a typical shape, so that a shape meets only its neighbours
// whatever the scene's size; a huge shape, one that covers a good share of the grid, is tested
// against every other shape instead. The pairs whose bounds meet are then tested exactly
// (WorldShape::overlaps). Nothing is allocated in a round once the scene's shapes and contacts have
// been seen.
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
    const void* owner;   // the object: shapes of one object never pair
    std::uint32_t slot;  // in listed_
    WorldShape shape;
  };
  // An object on the way from a root to a shape, listed after its parent, with its own shapes.
  struct Node {
    const Transform* transform;
    std::int32_t parent;               // in nodes_; -1 for a root
    std::uint32_t firstShape, shapes;  // in listed_
  };
  // An enabled shape on an active object, in the order of the hierarchy walk, with a copy of
  // its local form (a shape's size changes only with the hierarchy version), so that a round
  // reads nothing of the shape's own memory.
  struct Listed {
    Collider2D* collider;
    const void* owner;
    LocalShape shape;
  };
  struct KnownType {
    const std::type_info* type = nullptr;
    bool isCollider = false;
  };
  static constexpr std::size_t kTypeSlots = 256;
  // A pair as remembered between rounds: where the list of shapes holds its two (the one the
  // walk meets first first), and the shapes themselves, as they were when the contact began.
  struct Contact {
    std::uint32_t first, second;
    Handle<Collider2D> a, b;
    std::uint32_t aEnables = 0, bEnables = 0;
    bool operator<(const Contact& o) const {
      return first != o.first ? first < o.first : second < o.second;
    }
  };
  // A new contact waiting for its enter events, in hierarchy order.
  struct Entered {
    Handle<Collider2D> a, b;
  };

  Collider2D* asCollider(Component& component);
  bool gatherShapes();
  void listShapes(std::vector<Node>& nodes, std::vector<Listed>& listed);
  void listUnder(const Transform& transform, std::int32_t parent, std::vector<Node>& nodes,
                 std::vector<Listed>& listed);
  bool listMatchesWalk();
  bool listed(const Collider2D* collider) const;
  void rekeyContacts();
  void layOutGrid();
  CellSpan cellsOf(const WorldBounds& bounds) const;
  void fillGrid();
  void findOverlaps();
  void testCell(std::uint32_t cell);
  void testHugeShapes();
  void testPair(std::uint32_t i, std::uint32_t j);
  void dispatch(const std::vector<Entered>& entered);
  void forgetScene(const Scene& scene);

  Engine& engine_;
  std::array<KnownType, kTypeSlots> knownTypes_{};
  std::vector<Contact> contacts_;  // in order
  // The shapes as of listedVersion_.
  std::vector<Node> nodes_;
  std::vector<Listed> listed_;
  std::uint64_t listedVersion_ = ~std::uint64_t{0};
  // Reused each round.
  std::vector<Affine> worlds_;  // of nodes_
  std::vector<Shape> shapes_;
  std::vector<float> extents_;
  double originX_ = 0, originY_ = 0;
  double perCell_ = 1;  // cells per world unit
  int columns_ = 1, rows_ = 1;
  std::vector<std::uint32_t> huge_;
  std::vector<WorldBounds> bounds_;       // of shapes_, side by side
  std::vector<CellSpan> spans_;           // of shapes_; an empty one for a huge shape
  std::vector<std::uint32_t> cellStart_;  // cell c: cellEntries_[cellStart_[c], cellStart_[c + 1])
  std::vector<std::uint32_t> cellEntries_;  // shapes, cell by cell
  std::vector<std::uint32_t> busyCells_;    // the cells that hold two shapes or more
  std::vector<std::pair<std::uint32_t, std::uint32_t>> candidates_;  // bounds meet
  std::vector<std::pair<std::uint32_t, std::uint32_t>> overlaps_;
  std::vector<Contact> next_;
  std::vector<Entered> entered_;
};

}  // namespace fz
