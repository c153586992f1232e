#include "platform/systems/TriggerSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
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

TriggerSystem::TriggerSystem(Engine& engine) : engine_(engine) {
  engine_.joinFrame(FrameStage::Triggers, [this] { step(); });
  engine_.addSceneUnloadHook([this](Scene& scene) { forgetScene(scene); });
}

void TriggerSystem::step() {
  gatherShapes();
  findOverlaps();
  next_.clear();
  std::vector<Entered> entered;
  for (const auto& [i, j] : overlaps_) {
    Collider2D* a = shapes_[i].collider;
    Collider2D* b = shapes_[j].collider;
    // The key orders the two by address, so that a pair is found again whatever the hierarchy.
    Collider2D* first = std::less<const Collider2D*>()(a, b) ? a : b;
    Collider2D* second = first == a ? b : a;
    const PairKey key{first, second};
    if (!continues(key)) entered.push_back({a, b});
    next_.emplace(key, Contact{first, second, first->enableCount(), second->enableCount()});
  }
  std::swap(contacts_, next_);
  dispatch(entered);
}

void TriggerSystem::gatherShapes() {
  shapes_.clear();
  engine_.forEachLiveObject(
      [this](GameObject& object) {
        for (Collider2D* collider : object.getComponents<Collider2D>()) {
          if (!collider->isActiveAndEnabled()) continue;
          const WorldShape shape = collider->worldShape();
          if (shape.degenerate()) continue;
          shapes_.push_back({collider, &object, shape, shape.bounds()});
        }
      },
      false);
}

// Sort-and-sweep: the shapes are taken in order of where their bounds begin along one axis;
// each is tested only against the shapes still open there, those whose bounds have not ended.
void TriggerSystem::findOverlaps() {
  overlaps_.clear();
  open_.clear();
  sweep_.clear();
  const std::size_t n = shapes_.size();
  if (n < 2) return;
  // Sweep along the axis on which the shapes spread out most, so that few are open at once.
  double sumX = 0, sumY = 0, sumXX = 0, sumYY = 0;
  for (const Shape& s : shapes_) {
    const double x = (s.bounds.min.x + s.bounds.max.x) / 2.0,
                 y = (s.bounds.min.y + s.bounds.max.y) / 2.0;
    sumX += x;
    sumY += y;
    sumXX += x * x;
    sumYY += y * y;
  }
  const bool alongX = sumXX - sumX * sumX / n >= sumYY - sumY * sumY / n;
  for (std::size_t i = 0; i < n; ++i) {
    const WorldBounds& b = shapes_[i].bounds;
    sweep_.push_back(alongX ? SweepEntry{b.min.x, b.max.x, b.min.y, b.max.y, i}
                            : SweepEntry{b.min.y, b.max.y, b.min.x, b.max.x, i});
  }
  std::sort(sweep_.begin(), sweep_.end(),
            [](const SweepEntry& a, const SweepEntry& b) { return a.begin < b.begin; });
  for (const SweepEntry& entry : sweep_) {
    std::erase_if(open_, [&](const SweepEntry& o) { return o.end < entry.begin; });
    const Shape& s = shapes_[entry.shape];
    for (const SweepEntry& o : open_) {
      if (o.acrossMin > entry.acrossMax || entry.acrossMin > o.acrossMax) continue;
      const Shape& t = shapes_[o.shape];
      if (s.owner != t.owner && s.shape.overlaps(t.shape))
        overlaps_.emplace_back(std::min(entry.shape, o.shape), std::max(entry.shape, o.shape));
    }
    open_.push_back(entry);
  }
  std::sort(overlaps_.begin(), overlaps_.end());  // enter events in hierarchy order
}

// The same two shapes overlapped in the last round, and neither was switched off since.
bool TriggerSystem::continues(const PairKey& key) const {
  const auto it = contacts_.find(key);
  if (it == contacts_.end()) return false;
  const Contact& before = it->second;
  return before.first.get() == key.first && before.second.get() == key.second &&
         before.firstEnables == key.first->enableCount() &&
         before.secondEnables == key.second->enableCount();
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
  std::erase_if(contacts_, [&](const auto& entry) {
    const Collider2D* first = entry.second.first.get();
    const Collider2D* second = entry.second.second.get();
    return !first || !second || &first->gameObject().scene() == &scene ||
           &second->gameObject().scene() == &scene;
  });
}

}  // namespace fz
