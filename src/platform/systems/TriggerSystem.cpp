#include "platform/systems/TriggerSystem.h"

#include <algorithm>
#include <cmath>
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

// Which component types are trigger shapes, learnt once per type: a dynamic_cast for every
// component of every object each frame costs more than the rest of gathering.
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
  gatherShapes();
  findOverlaps();
  next_.clear();
  entered_.clear();
  for (const auto& [i, j] : overlaps_) {
    Collider2D* a = shapes_[i].collider;
    Collider2D* b = shapes_[j].collider;
    // The key orders the two by address, so that a pair is found again whatever the hierarchy.
    Collider2D* first = std::less<const Collider2D*>()(a, b) ? a : b;
    Collider2D* second = first == a ? b : a;
    const PairKey key{first, second};
    if (!continues(key)) entered_.push_back({a, b});
    next_.push_back({key, first, second, first->enableCount(), second->enableCount()});
  }
  std::sort(next_.begin(), next_.end(),
            [](const Contact& x, const Contact& y) { return x.key < y.key; });
  std::swap(contacts_, next_);
  // A handler may start another round (a scene's own step, a test): it gets lists of its own.
  std::vector<Entered> entered;
  entered.swap(entered_);
  dispatch(entered);
  if (entered_.empty()) entered_.swap(entered);
}

// One walk of the scene's and the persistent objects' hierarchies, in the order the frame visits
// them, skipping inactive subtrees.
void TriggerSystem::gatherShapes() {
  shapes_.clear();
  bounds_.clear();
  if (const Scene* scene = engine_.currentScene())
    for (const Transform* root : scene->roots()) gatherUnder(*root, 0);
  for (const Transform* root : engine_.persistentScene().roots()) gatherUnder(*root, 0);
}

void TriggerSystem::gatherUnder(const Transform& transform, std::size_t depth) {
  const GameObject& object = transform.gameObject();
  if (!object.activeSelf()) return;
  if (walk_.size() <= depth) walk_.resize(depth + 1);
  walk_[depth] = {&transform, {}, false};
  for (const auto& component : object.components()) {
    Collider2D* collider = asCollider(*component);
    if (!collider || !collider->enabled() || collider->destroyPending()) continue;
    const WorldShape shape = collider->shapeUnder(worldAt(depth));
    if (shape.degenerate()) continue;
    const WorldBounds bounds = shape.bounds();
    // A shape whose place is not a number (a transform gone wrong) meets nothing.
    if (!std::isfinite(bounds.min.x) || !std::isfinite(bounds.min.y) ||
        !std::isfinite(bounds.max.x) || !std::isfinite(bounds.max.y))
      continue;
    shapes_.push_back({collider, &object, shape});
    bounds_.push_back(bounds);
  }
  for (const Transform* child : transform.children()) gatherUnder(*child, depth + 1);
}

// The world matrix of the object at `depth` on the walk's path, worked out as
// Transform::worldMatrix does (the parent's world matrix times the local one) but only once.
const Affine& TriggerSystem::worldAt(std::size_t depth) {
  WalkStep& step = walk_[depth];
  if (!step.known) {
    step.world = depth == 0 ? step.transform->localMatrix()
                            : worldAt(depth - 1) * step.transform->localMatrix();
    step.known = true;
  }
  return step.world;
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
  // Monotonic in the coordinate, so that a point inside two bounds lies in a cell of both.
  const auto cell = [this](double offset, int count) {
    const double at = offset * perCell_;
    if (!(at > 0)) return 0;
    return at >= count - 1 ? count - 1 : static_cast<int>(at);
  };
  return {cell(b.min.x - originX_, columns_), cell(b.min.y - originY_, rows_),
          cell(b.max.x - originX_, columns_), cell(b.max.y - originY_, rows_)};
}

// Each shape listed in every cell its bounds cover, cell by cell (a counting sort); a huge
// shape goes on its own list instead.
void TriggerSystem::fillGrid() {
  const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
  const std::size_t hugeCells = std::max<std::size_t>(16, cells / 4);
  cellStart_.assign(cells + 1, 0);
  huge_.clear();
  spans_.resize(bounds_.size());
  for (std::uint32_t i = 0; i < bounds_.size(); ++i) {
    CellSpan& span = spans_[i];
    span = cellsOf(bounds_[i]);
    const std::size_t covered = static_cast<std::size_t>(span.x1 - span.x0 + 1) *
                                static_cast<std::size_t>(span.y1 - span.y0 + 1);
    if (covered > hugeCells) {
      huge_.push_back(i);
      span = {0, 0, -1, -1};
      continue;
    }
    for (int y = span.y0; y <= span.y1; ++y)
      for (int x = span.x0; x <= span.x1; ++x)
        ++cellStart_[static_cast<std::size_t>(y) * columns_ + x + 1];
  }
  for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  cellEntries_.resize(cellStart_[cells]);
  for (std::uint32_t i = 0; i < bounds_.size(); ++i) {
    const CellSpan& span = spans_[i];
    const CellEntry entry{bounds_[i], i, span.x0, span.y0};
    for (int y = span.y0; y <= span.y1; ++y)
      for (int x = span.x0; x <= span.x1; ++x)
        cellEntries_[cellStart_[static_cast<std::size_t>(y) * columns_ + x]++] = entry;
  }
  // The fill moved every start to the next cell's: shift them back.
  for (std::size_t c = cells; c > 0; --c) cellStart_[c] = cellStart_[c - 1];
  cellStart_[0] = 0;
}

void TriggerSystem::findOverlaps() {
  overlaps_.clear();
  if (shapes_.size() < 2) return;
  layOutGrid();
  fillGrid();
  for (int row = 0; row < rows_; ++row)
    for (int column = 0; column < columns_; ++column)
      testCell(static_cast<std::size_t>(row) * columns_ + column, column, row);
  testHugeShapes();
  std::sort(overlaps_.begin(), overlaps_.end());  // enter events in hierarchy order
}

// Every pair in the cell whose bounds meet; a pair that shares several cells is taken only in
// the first of them, the one that holds the lower-left corner of where their bounds meet.
void TriggerSystem::testCell(std::size_t cell, int column, int row) {
  const CellEntry* first = cellEntries_.data() + cellStart_[cell];
  const CellEntry* end = cellEntries_.data() + cellStart_[cell + 1];
  for (const CellEntry* a = first; a != end; ++a)
    for (const CellEntry* b = a + 1; b != end; ++b)
      if (a->bounds.overlaps(b->bounds) && std::max(a->column, b->column) == column &&
          std::max(a->row, b->row) == row)
        testPair(a->shape, b->shape);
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
  if (s.owner == t.owner || !s.shape.overlaps(t.shape)) return;
  overlaps_.emplace_back(std::min(i, j), std::max(i, j));
}

// The same two shapes overlapped in the last round, and neither was switched off since.
bool TriggerSystem::continues(const PairKey& key) const {
  const auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                                   [](const Contact& c, const PairKey& k) { return c.key < k; });
  if (it == contacts_.end() || !(it->key == key)) return false;
  return it->first.get() == key.first && it->second.get() == key.second &&
         it->firstEnables == key.first->enableCount() &&
         it->secondEnables == key.second->enableCount();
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
    const Collider2D* first = entry.first.get();
    const Collider2D* second = entry.second.get();
    return !first || !second || &first->gameObject().scene() == &scene ||
           &second->gameObject().scene() == &scene;
  });
}

}  // namespace fz
