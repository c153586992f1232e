#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/tween/TweenMath.h"

namespace fz {
namespace {

using namespace tweenmath;

GameObject& objectOf(const Tracked* target) {
  return *static_cast<GameObject*>(const_cast<Tracked*>(target));
}
Component& componentOf(const Tracked* target) {
  return *static_cast<Component*>(const_cast<Tracked*>(target));
}

}  // namespace

Tweens::Tweens(Engine& engine) : engine_(engine) {
  engine_.joinFrame(FrameStage::Tweens, [this] {
    if (engine_.time().timeScale == 0.0f) return;  // paused: not even zero-second tweens end
    advance(engine_.time().deltaTime);
  });
}

void Tweens::reserve(std::size_t tweens) {
  records_.reserve(tweens);
  callbacks_.reserve(tweens);
  free_.reserve(tweens);
  active_.reserve(tweens);
}

TweenId Tweens::start(Tween tween) {
  if (!tween.targetAlive()) return {};
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(records_.size());
    records_.emplace_back();
    callbacks_.emplace_back();
  }
  Record& r = records_[slot];
  r.target = std::move(tween.target_);
  r.from = {};
  r.to = tween.to_;
  r.delay = std::max(0.0f, tween.delay_);
  r.seconds = std::max(0.0f, tween.seconds_);
  r.elapsed = 0;
  r.property = tween.property_;
  r.channel = tween.channel_;
  r.axes = tween.axes_;
  r.ease = tween.ease_;
  r.phase = Phase::Waiting;
  callbacks_[slot] = std::move(tween.onComplete_);
  active_.push_back(slot);
  return {slot, r.generation};
}

// Tweens that end call back in start order, each right after its own last step. A callback may
// start tweens (they join this pass with no time taken) or kill any (they are skipped).
void Tweens::advance(float seconds) {
  if (advancing_) return;
  advancing_ = true;
  const std::size_t madeBefore = active_.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < active_.size(); ++i) {
    const std::uint32_t slot = active_[i];
    TweenCallback finished;
    if (step(slot, i < madeBefore ? seconds : 0.0f, finished))
      active_[kept++] = slot;
    else
      release(slot);
    if (finished) finished();
  }
  active_.resize(kept);
  advancing_ = false;
}

bool Tweens::step(std::uint32_t slot, float seconds, TweenCallback& finished) {
  Record& r = records_[slot];
  if (r.phase == Phase::Killed) return false;
  Tracked* target = liveTarget(r);
  if (!target) return false;
  r.elapsed += seconds;
  if (r.phase == Phase::Waiting) {
    if (r.elapsed < r.delay) return true;
    r.elapsed -= r.delay;  // the part of the frame past the delay already counts
    begin(r, target);
    r.phase = Phase::Running;
  }
  if (r.elapsed < r.seconds) {
    apply(r, target, ease(r.ease, r.elapsed / r.seconds));
    return true;
  }
  apply(r, target, ease(r.ease, 1.0f));
  finished = std::move(callbacks_[slot]);
  return false;
}

namespace {

// Destroyed in this frame, itself or with an object above it: its handle empties only at the
// frame's end, but the tween must not finish (nor call back) on something already let go.
bool leaving(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().destroyPending()) return true;
  return false;
}

}  // namespace

// Nothing once the target is gone or being destroyed. Most frames destroy nothing: then no
// tween walks up its target's parents.
Tracked* Tweens::liveTarget(const Record& r) const {
  Tracked* target = r.target.get();
  if (!target || !engine_.destroysPending()) return target;
  if (r.property == TweenProperty::ComponentValue) {
    const Component& c = componentOf(target);
    return c.destroyPending() || leaving(c.gameObject()) ? nullptr : target;
  }
  return leaving(objectOf(target)) ? nullptr : target;
}

void Tweens::begin(Record& r, Tracked* target) {
  switch (r.property) {
    case TweenProperty::Position:
      r.from = objectOf(target).transform().position();
      break;
    case TweenProperty::LocalPosition:
      r.from = objectOf(target).transform().localPosition();
      break;
    case TweenProperty::LocalRotation: {
      const Vec3 now = objectOf(target).transform().localEulerAngles();
      r.from = nearTurn(now, r.to);
      break;
    }
    case TweenProperty::LocalScale:
      r.from = objectOf(target).transform().localScale();
      break;
    case TweenProperty::ComponentValue:
      r.from.x = r.channel->read(componentOf(target));
      break;
  }
}

void Tweens::apply(const Record& r, Tracked* target, float progress) {
  const Vec3 value = blend(r.from, r.to, progress);
  switch (r.property) {
    case TweenProperty::Position: {
      Transform& t = objectOf(target).transform();
      t.setPosition(r.axes == kAllAxes ? value : withAxes(t.position(), value, r.axes));
      break;
    }
    case TweenProperty::LocalPosition: {
      Transform& t = objectOf(target).transform();
      t.setLocalPosition(withAxes(t.localPosition(), value, r.axes));
      break;
    }
    case TweenProperty::LocalRotation: {
      Transform& t = objectOf(target).transform();
      t.setLocalEulerAngles(withAxes(t.localEulerAngles(), value, r.axes));
      break;
    }
    case TweenProperty::LocalScale: {
      Transform& t = objectOf(target).transform();
      t.setLocalScale(withAxes(t.localScale(), value, r.axes));
      break;
    }
    case TweenProperty::ComponentValue:
      r.channel->write(componentOf(target), value.x);
      break;
  }
}

void Tweens::release(std::uint32_t slot) {
  Record& r = records_[slot];
  r.phase = Phase::Free;
  r.target.reset();
  ++r.generation;
  callbacks_[slot].reset();
  free_.push_back(slot);
}

void Tweens::kill(const GameObject& object) {
  endTarget(&object, nullptr);
}
void Tweens::kill(const Component& component) {
  endTarget(&component, nullptr);
}
void Tweens::cut(const GameObject& object) {
  std::vector<TweenCallback> ended;
  endTarget(&object, &ended);
  // Called back only once every one is marked: a callback may start or kill tweens.
  for (TweenCallback& done : ended)
    if (done) done();
}

int Tweens::countOf(const GameObject& object) const {
  return countTarget(&object);
}
int Tweens::countOf(const Component& component) const {
  return countTarget(&component);
}

// A kill drops the completion callbacks; a cut keeps them in `completions` to call.
void Tweens::endTarget(const Tracked* target, std::vector<TweenCallback>* completions) {
  for (std::uint32_t slot : active_) {
    Record& r = records_[slot];
    if (r.target.get() != target || r.phase == Phase::Killed) continue;
    r.phase = Phase::Killed;  // removed at its next step
    if (completions)
      completions->push_back(std::move(callbacks_[slot]));
    else
      callbacks_[slot].reset();
  }
}

bool Tweens::running(TweenId id) const {
  if (!id.valid() || id.slot >= records_.size()) return false;
  const Record& r = records_[id.slot];
  return r.generation == id.generation &&
         (r.phase == Phase::Waiting || r.phase == Phase::Running) && liveTarget(r);
}

int Tweens::runningCount() const {
  int n = 0;
  for (std::uint32_t slot : active_)
    if (running({slot, records_[slot].generation})) ++n;
  return n;
}

int Tweens::countTarget(const Tracked* target) const {
  int n = 0;
  for (std::uint32_t slot : active_)
    if (records_[slot].target.get() == target && running({slot, records_[slot].generation})) ++n;
  return n;
}

}  // namespace fz
