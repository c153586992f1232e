#include "platform/systems/TriggerSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Collider2D.h"

namespace fz {

namespace {

// Every enabled component of the object hears of the contact with `other`. A handler may
// disable or destroy components, shapes or objects, so each call re-checks what it needs.
void notify(GameObject& object, const Handle<Collider2D>& other) {
  std::vector<Handle<Component>> components;
  for (const auto& c : object.components()) components.emplace_back(c.get());
  for (const auto& handle : components) {
    Collider2D* otherShape = other.get();
    if (!otherShape) return;
    if (Component* c = handle.get(); c && c->isActiveAndEnabled()) c->OnTriggerEnter2D(*otherShape);
  }
}

}  // namespace

// Which component types are trigger shapes, learnt once per type: the list of shapes is walked
// out again at every change to the hierarchy (a busy scene makes one most frames), and a
// dynamic_cast for every component of every object costs more than the rest of that walk.
Collider2D* TriggerSystem::asCollider(Component& component) {
  const std::type_info* type = &typeid(component);
  const std::size_t slot = (reinterpret_cast<std::uintptr_t>(type) >> 4) % kTypeSlots;
  for (std::size_t probe = 0; probe < kTypeSlots; ++probe) {
    KnownType& known = knownTypes_[(slot + probe) % kTypeSlots];
    if (known.type == type)
      return known.isCollider ? static_cast<Collider2D*>(&component) : nullptr;
    if (known.type) continue;
    auto* collider = dynamic_cast<Collider2D*>(&component);
    // Only a shape whose Collider2D base sits where a static_cast puts it may take the fast way.
    known = {type, collider && collider == static_cast<Collider2D*>(&component)};
    return collider;
  }
  return dynamic_cast<Collider2D*>(&component);  // more types than slots: never in practice
}

TriggerSystem::TriggerSystem(Engine& engine) : engine_(engine) {
  engine_.joinFrame(FrameStage::Triggers, [this] { step(); });
  engine_.addSceneUnloadHook([this](Scene& scene) { forgetScene(scene); });
}

void TriggerSystem::step() {
  if (gatherShapes()) rekeyContacts();
  findOverlaps();
  // The overlaps and the last round's contacts are both in the order of the list of shapes, so
  // one walk along both tells the contacts that go on from those that begin.
  next_.clear();
  entered_.clear();
  auto last = contacts_.begin();
  for (const auto& [i, j] : overlaps_) {
    const Shape& s = shapes_[i];
    const Shape& t = shapes_[j];
    const Contact key{s.slot, t.slot, {}, {}};
    while (last != contacts_.end() && *last < key) ++last;
    if (last != contacts_.end() && last->first == s.slot && last->second == t.slot) {
      next_.push_back(std::move(*last));
      continue;
    }
    next_.push_back({s.slot, t.slot, s.collider, t.collider, s.collider->enableCount(),
                     t.collider->enableCount()});
    entered_.push_back({next_.back().a, next_.back().b});
  }
  std::swap(contacts_, next_);
  // A handler may start another round (a scene's own step, a test): it gets lists of its own.
  std::vector<Entered> entered;
  entered.swap(entered_);
  dispatch(entered);
  if (entered_.empty()) entered_.swap(entered);
}

// Every listed shape placed where its object is now. The list is walked out again only when
// the hierarchy has changed; a shape gone flat or off the map (a transform gone wrong) meets
// nothing this round.
bool TriggerSystem::gatherShapes() {
  const bool relisted = listedVersion_ != engine_.hierarchyVersion();
  if (relisted) {
    listShapes(nodes_, listed_);
    listedVersion_ = engine_.hierarchyVersion();
    for (std::uint32_t k = 0; k < listed_.size(); ++k) listed_[k].collider->listedAt_ = k;
  }
  assert(listMatchesWalk());
  // Each object's shapes are placed right after its matrix, while the object is at hand.
  worlds_.resize(nodes_.size());
  shapes_.clear();
  bounds_.clear();
  constexpr std::size_t kAhead = 16;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    if (i + kAhead < nodes_.size()) {
      const Node& ahead = nodes_[i + kAhead];
      __builtin_prefetch(ahead.transform);
      __builtin_prefetch(reinterpret_cast<const char*>(ahead.transform) + 48);
    }
    const Node& node = nodes_[i];
    const Affine& world = worlds_[i] =
        node.parent < 0
            ? node.transform->localMatrix()
            : worlds_[static_cast<std::size_t>(node.parent)] * node.transform->localMatrix();
    for (std::uint32_t k = node.firstShape; k < node.firstShape + node.shapes; ++k) {
      const Listed& entry = listed_[k];
      const WorldShape shape = entry.shape.under(world);
      if (shape.degenerate()) continue;
      const WorldBounds bounds = shape.bounds();
      if (!std::isfinite(bounds.min.x) || !std::isfinite(bounds.min.y) ||
          !std::isfinite(bounds.max.x) || !std::isfinite(bounds.max.y))
        continue;
      shapes_.push_back({entry.collider, entry.owner, k, shape});
      bounds_.push_back(bounds);
    }
  }
  return relisted;
}

// One walk of the scene's and the persistent objects' hierarchies, in the order the frame visits
// them, skipping inactive subtrees; an object is kept only when a shape lies at or under it.
void TriggerSystem::listShapes(std::vector<Node>& nodes, std::vector<Listed>& listed) {
  nodes.clear();
  listed.clear();
  if (const Scene* scene = engine_.currentScene())
    for (const Transform* root : scene->roots()) listUnder(*root, -1, nodes, listed);
  for (const Transform* root : engine_.persistentScene().roots())
    listUnder(*root, -1, nodes, listed);
}

void TriggerSystem::listUnder(const Transform& transform, std::int32_t parent,
                              std::vector<Node>& nodes, std::vector<Listed>& listed) {
  const GameObject& object = transform.gameObject();
  if (!object.activeSelf()) return;
  const std::size_t nodesBefore = nodes.size(), listedBefore = listed.size();
  const auto self = static_cast<std::int32_t>(nodes.size());
  for (const auto& component : object.components()) {
    Collider2D* collider = asCollider(*component);
    if (collider && collider->enabled() && !collider->destroyPending())
      listed.push_back({collider, &object, collider->localShape()});
  }
  nodes.push_back({&transform, parent, static_cast<std::uint32_t>(listedBefore),
                   static_cast<std::uint32_t>(listed.size() - listedBefore)});
  for (const Transform* child : transform.children()) listUnder(*child, self, nodes, listed);
  if (listed.size() == listedBefore) nodes.resize(nodesBefore);
}

// A kept list that a fresh walk would not find again means a change that forgot to move the
// hierarchy version on (checked in debug builds, every round of every test).
bool TriggerSystem::listMatchesWalk() {
  std::vector<Node> nodes;
  std::vector<Listed> listed;
  listShapes(nodes, listed);
  const auto sameNode = [](const Node& a, const Node& b) {
    return a.transform == b.transform && a.parent == b.parent && a.firstShape == b.firstShape &&
           a.shapes == b.shapes;
  };
  const auto sameListed = [](const Listed& a, const Listed& b) {
    // The local shape bit for bit: a size set without its setter shows here, NaN and all.
    return a.collider == b.collider && a.owner == b.owner &&
           std::memcmp(&a.shape, &b.shape, sizeof(LocalShape)) == 0;
  };
  return std::equal(nodes.begin(), nodes.end(), nodes_.begin(), nodes_.end(), sameNode) &&
         std::equal(listed.begin(), listed.end(), listed_.begin(), listed_.end(), sameListed);
}

bool TriggerSystem::listed(const Collider2D* collider) const {
  return collider->listedAt_ < listed_.size() && listed_[collider->listedAt_].collider == collider;
}

// After the list of shapes was walked out again, the remembered contacts are found in the new
// list. One whose shape is gone, no longer listed (switched off, its object hidden) or switched
// off and on again since is dropped: if its shapes still overlap, it begins again.
void TriggerSystem::rekeyContacts() {
  std::erase_if(contacts_, [this](Contact& c) {
    const Collider2D* a = c.a.get();
    const Collider2D* b = c.b.get();
    if (!a || !b || !listed(a) || !listed(b) || a->enableCount() != c.aEnables ||
        b->enableCount() != c.bEnables)
      return true;
    c.first = a->listedAt_;
    c.second = b->listedAt_;
    if (c.first > c.second) {  // the hierarchy was reordered
      std::swap(c.first, c.second);
      std::swap(c.a, c.b);
      std::swap(c.aEnables, c.bEnables);
    }
    return false;
  });
  std::sort(contacts_.begin(), contacts_.end());
}

// Square cells twice the size of the middle shape (by its larger side), over the box that
// holds every shape, and never more than about four cells a shape in all.
void TriggerSystem::layOutGrid() {
  float minX = bounds_.front().min.x, minY = bounds_.front().min.y;
  float maxX = bounds_.front().max.x, maxY = bounds_.front().max.y;
  for (const WorldBounds& b : bounds_) {
    minX = std::min(minX, b.min.x);
    minY = std::min(minY, b.min.y);
    maxX = std::max(maxX, b.max.x);
    maxY = std::max(maxY, b.max.y);
  }
  // The middle of an even sample of at most 255 shapes stands for the middle of them all.
  extents_.clear();
  const std::size_t stride = bounds_.size() / 255 + 1;
  for (std::size_t i = 0; i < bounds_.size(); i += stride) {
    const WorldBounds& b = bounds_[i];
    extents_.push_back(std::max(b.max.x - b.min.x, b.max.y - b.min.y));
  }
  const auto middle = extents_.begin() + static_cast<std::ptrdiff_t>(extents_.size() / 2);
  std::nth_element(extents_.begin(), middle, extents_.end());
  const double width = std::max(double{maxX} - minX, 1e-6);
  const double height = std::max(double{maxY} - minY, 1e-6);
  const double most = 4.0 * static_cast<double>(shapes_.size());
  const double cell =
      std::max({2.0 * *middle, std::sqrt(width * height / most), width / most, height / most});
  columns_ = static_cast<int>(std::clamp(std::ceil(width / cell), 1.0, most + 1));
  rows_ = static_cast<int>(std::clamp(std::ceil(height / cell), 1.0, most + 1));
  perCell_ = 1.0 / cell;
  originX_ = minX;
  originY_ = minY;
}

TriggerSystem::CellSpan TriggerSystem::cellsOf(const WorldBounds& b) const {
  // Monotonic in the coordinate, so that a point inside two bounds lies in a cell of both; the
  // bounds are finite here.
  const auto cell = [this](double offset, int count) {
    return static_cast<int>(std::min(std::max(offset * perCell_, 0.0), count - 1.0));
  };
  return {cell(b.min.x - originX_, columns_), cell(b.min.y - originY_, rows_),
          cell(b.max.x - originX_, columns_), cell(b.max.y - originY_, rows_)};
}

// Each shape listed in every cell its bounds cover, cell by cell (a counting sort); a huge
// shape goes on its own list instead. Only the cells that hold two or more are tested.
//
// Nearly every shape covers one to four cells (a cell is twice the middle shape's size). Those
// are counted and filled without a branch on how many: a shape one cell wide adds nothing to
// the cell on its right, and its entry there goes to a spare slot. Branches a processor cannot
// foresee cost more here than the rest of the work.
void TriggerSystem::fillGrid() {
  const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
  const std::size_t hugeCells = std::max<std::size_t>(16, cells / 4);
  cellStart_.assign(cells + 1, 0);
  huge_.clear();
  busyCells_.clear();
  spans_.resize(bounds_.size());
  for (std::uint32_t i = 0; i < bounds_.size(); ++i) {
    CellSpan& span = spans_[i];
    span = cellsOf(bounds_[i]);
    const int wide = span.x1 - span.x0, high = span.y1 - span.y0;
    if (wide <= 1 && high <= 1) {
      const std::size_t base = static_cast<std::size_t>(span.y0) * columns_ + span.x0;
      const std::size_t up = static_cast<std::size_t>(high) * columns_;
      cellStart_[base] += 1;
      cellStart_[base + wide] += wide;
      cellStart_[base + up] += high;
      cellStart_[base + up + wide] += wide & high;
      continue;
    }
    const std::size_t covered =
        static_cast<std::size_t>(wide + 1) * static_cast<std::size_t>(high + 1);
    if (covered > hugeCells) {
      huge_.push_back(i);
      span = {0, 0, -1, -1};
      continue;
    }
    for (int y = span.y0; y <= span.y1; ++y)
      for (int x = span.x0; x <= span.x1; ++x)
        ++cellStart_[static_cast<std::size_t>(y) * columns_ + x];
  }
  // Each count becomes its cell's end; the fill below moves it back to the cell's start.
  std::uint32_t end = 0;
  for (std::uint32_t c = 0; c < cells; ++c) {
    if (cellStart_[c] > 1) busyCells_.push_back(c);
    end += cellStart_[c];
    cellStart_[c] = end;
  }
  cellStart_[cells] = end;
  cellEntries_.resize(end + 1);
  const std::uint32_t spare = end;
  for (std::uint32_t i = 0; i < bounds_.size(); ++i) {
    const CellSpan& span = spans_[i];
    const int wide = span.x1 - span.x0, high = span.y1 - span.y0;
    if (wide >= 0 && wide <= 1 && high <= 1) {
      const std::size_t base = static_cast<std::size_t>(span.y0) * columns_ + span.x0;
      const std::size_t up = static_cast<std::size_t>(high) * columns_;
      const auto put = [&](std::size_t cell, int on) {
        cellStart_[cell] -= static_cast<std::uint32_t>(on);
        cellEntries_[on ? cellStart_[cell] : spare] = i;
      };
      put(base, 1);
      put(base + wide, wide);
      put(base + up, high);
      put(base + up + wide, wide & high);
      continue;
    }
    for (int y = span.y0; y <= span.y1; ++y)
      for (int x = span.x0; x <= span.x1; ++x)
        cellEntries_[--cellStart_[static_cast<std::size_t>(y) * columns_ + x]] = i;
  }
}

void TriggerSystem::findOverlaps() {
  overlaps_.clear();
  if (shapes_.size() < 2) return;
  layOutGrid();
  fillGrid();
  candidates_.clear();
  for (const std::uint32_t cell : busyCells_) testCell(cell);
  for (const auto& [i, j] : candidates_) testPair(i, j);
  testHugeShapes();
  std::sort(overlaps_.begin(), overlaps_.end());  // enter events in hierarchy order
}

// Every pair in the cell whose bounds meet; a pair that shares several cells is taken only in
// the first of them, the one that holds the lower-left corner of where their bounds meet. The
// pairs are gathered without a branch on the answer, and tested exactly after the cells.
void TriggerSystem::testCell(std::uint32_t cell) {
  const int column = static_cast<int>(cell % static_cast<std::uint32_t>(columns_));
  const int row = static_cast<int>(cell / static_cast<std::uint32_t>(columns_));
  const std::uint32_t* first = cellEntries_.data() + cellStart_[cell];
  const std::uint32_t* end = cellEntries_.data() + cellStart_[cell + 1];
  const auto count = static_cast<std::size_t>(end - first);
  std::size_t found = candidates_.size();
  candidates_.resize(found + count * (count - 1) / 2);
  for (const std::uint32_t* a = first; a != end; ++a) {
    const WorldBounds& p = bounds_[*a];
    const CellSpan& ps = spans_[*a];
    for (const std::uint32_t* b = a + 1; b != end; ++b) {
      const WorldBounds& q = bounds_[*b];
      const CellSpan& qs = spans_[*b];
      const bool meet = (p.min.x <= q.max.x) & (q.min.x <= p.max.x) & (p.min.y <= q.max.y) &
                        (q.min.y <= p.max.y) & (std::max(ps.x0, qs.x0) == column) &
                        (std::max(ps.y0, qs.y0) == row);
      candidates_[found] = {*a, *b};
      found += meet;
    }
  }
  candidates_.resize(found);
}

// A huge shape against every other: the small ones, and the huge ones after it.
void TriggerSystem::testHugeShapes() {
  for (const std::uint32_t h : huge_) {
    for (std::uint32_t i = 0; i < bounds_.size(); ++i) {
      const bool otherHuge = spans_[i].x1 < spans_[i].x0;
      if (i != h && (!otherHuge || i > h) && bounds_[h].overlaps(bounds_[i])) testPair(h, i);
    }
  }
}

// Two shapes whose bounds meet: a contact when they are of two objects and overlap exactly.
void TriggerSystem::testPair(std::uint32_t i, std::uint32_t j) {
  const Shape& s = shapes_[i];
  const Shape& t = shapes_[j];
  if (s.owner == t.owner || !s.shape.overlapsNonDegenerate(t.shape)) return;
  overlaps_.emplace_back(std::min(i, j), std::max(i, j));
}

// A contact whose shape an earlier handler of this round switched off or destroyed is dropped;
// one that starts is told to both objects.
void TriggerSystem::dispatch(const std::vector<Entered>& entered) {
  for (const Entered& contact : entered) {
    Collider2D* a = contact.a.get();
    Collider2D* b = contact.b.get();
    if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
    notify(a->gameObject(), contact.b);
    if (Collider2D* bNow = contact.b.get(); bNow && contact.a.alive())
      notify(bNow->gameObject(), contact.a);
  }
}

void TriggerSystem::forgetScene(const Scene& scene) {
  std::erase_if(contacts_, [&](const Contact& entry) {
    const Collider2D* first = entry.a.get();
    const Collider2D* second = entry.b.get();
    return !first || !second || &first->gameObject().scene() == &scene ||
           &second->gameObject().scene() == &scene;
  });
}

}  // namespace fz
