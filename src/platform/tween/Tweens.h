#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/tween/Tween.h"

namespace fz {

class Engine;

// The running tweens of one engine, advanced once a frame in the engine's tween stage on scaled
// game time (a time scale of 0 freezes every tween and every delay). Made on first use:
// `engine.service<Tweens>()`; Tween::play() does that for you.
//
// Records are pooled: a finished tween's slot is reused by the next one, and completion
// callbacks live inside the slot (TweenCallback), so in the steady state starting and finishing
// tweens allocates nothing.
//
// Targets are weak (Handle): a tween whose target was destroyed (its handle empties at the end of
// the frame of the destroy, or at its scene's unload) ends at its next step, silently. A tween made
// before the tween stage of a frame takes that frame's time; one made during it (from another
// tween's completion) starts there with no time taken, so a zero-second tween always ends in the
// frame it starts.
class Tweens {
 public:
  explicit Tweens(Engine& engine);
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  TweenId start(Tween tween);
  // Ends every tween of the target without completing it: it stays where it is.
  void kill(const GameObject& object);
  void kill(const Component& component);
  // Ends every tween of the object at once, where it stands, and then runs their completion
  // callbacks in start order, as if their time were up: what waits on them goes on now.
  void cut(const GameObject& object);

  // Started and not yet ended, killed or dropped.
  bool running(TweenId id) const;
  int runningCount() const;
  int countOf(const GameObject& object) const;
  int countOf(const Component& component) const;

  // One frame of the tween stage; the engine's hook calls it with the scaled frame time.
  void advance(float seconds);
  void reserve(std::size_t tweens);

 private:
  enum class Phase : std::uint8_t { Free, Waiting, Running, Killed };
  struct Record {
    Handle<Tracked> target;
    Vec3 from, to;
    float delay = 0, seconds = 0, elapsed = 0;
    std::uint32_t generation = 0;
    const TweenChannel* channel = nullptr;
    TweenProperty property = TweenProperty::Position;
    std::uint8_t axes = kAllAxes;
    Ease ease = Ease::OutQuad;
    Phase phase = Phase::Free;
  };

  bool step(std::uint32_t slot, float seconds, TweenCallback& finished);
  Tracked* liveTarget(const Record& r) const;
  void begin(Record& r, Tracked* target);
  void apply(const Record& r, Tracked* target, float progress);
  void release(std::uint32_t slot);
  void endTarget(const Tracked* target, std::vector<TweenCallback>* completions);
  int countTarget(const Tracked* target) const;

  Engine& engine_;
  std::vector<Record> records_;
  std::vector<TweenCallback> callbacks_;  // beside the records, out of the hot loop's way
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> active_;  // in start order, so same-frame endings call back in order
  bool advancing_ = false;
};

}  // namespace fz
