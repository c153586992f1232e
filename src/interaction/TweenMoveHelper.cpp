#include "interaction/TweenMoveHelper.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"

namespace fizzy {

std::vector<std::pair<TweenMoveHelper::ToTransform, std::string>> fzEnumNames(
    TweenMoveHelper::ToTransform*) {
  return {{TweenMoveHelper::ToTransform::MoveTo, "MoveTo"},
          {TweenMoveHelper::ToTransform::MoveFrom, "MoveFrom"}};
}

FZ_REGISTER(TweenMoveHelper) {
  t.field("EaseType", &TweenMoveHelper::EaseType)
      .field("loopType", &TweenMoveHelper::loopType)
      .field("toTransform", &TweenMoveHelper::toTransform)
      .field("EndPoint", &TweenMoveHelper::EndPoint)
      .field("time", &TweenMoveHelper::time)
      .field("delay", &TweenMoveHelper::delay)
      .field("playOnce", &TweenMoveHelper::playOnce)
      .field("islocal", &TweenMoveHelper::islocal)
      .method("PlayTween", &TweenMoveHelper::PlayTween);
}

namespace {
// How far an object may stand from where its first pass ends and still count as left there by
// that pass (a pass ends exactly on its end values; world positions pick up rounding).
constexpr float kStillThere = 1e-3f;
// A first pass that is still running when it should have ended is looked at again a frame later.
constexpr float kLookAgain = 1e-4f;

bool near(fz::Vec3 a, fz::Vec3 b) {
  return std::fabs(a.x - b.x) <= kStillThere && std::fabs(a.y - b.y) <= kStillThere;
}
}  // namespace

void TweenMoveHelper::Start() {
  if (playOnce)
    PlayTweenForOnce();
  else
    PlayTween();
}

void TweenMoveHelper::PlayTween() {
  fz::TweenArgs args = passArgs(EndPoint.x, EndPoint.y);
  args.push_back({"looptype", static_cast<int>(loopType)});
  launch(args);
}

// The arguments of one pass, in the library's key order; the looping tween adds "looptype".
fz::TweenArgs TweenMoveHelper::passArgs(float x, float y) const {
  return {{"x", x},
          {"y", y},
          {"time", time},
          {"islocal", islocal},
          {"easetype", static_cast<int>(EaseType)},
          {"delay", delay}};
}

fz::RunningTween* TweenMoveHelper::launch(const fz::TweenArgs& args) {
  if (toTransform == ToTransform::MoveFrom) return fz::RunningTween::moveFrom(gameObject(), args);
  return fz::RunningTween::moveTo(gameObject(), args);
}

fz::Vec3 TweenMoveHelper::position() const {
  return islocal ? transform().localPosition() : transform().position();
}

// One pass to (or from) the end point without looping; once it has run out, the same kind of
// move again to the place the object stands on then. The second move waits for the whole first
// pass, its delay included, so that two moves never drive the object at once; it takes that
// place in the coordinates the move uses; and it is left out when someone else has taken the
// object over in between (paused or removed the first pass, or moved the object away), so that
// it never restarts an idle animation a step has ended.
void TweenMoveHelper::PlayTweenForOnce() {
  const fz::Vec3 before = position();
  firstPassEnd_ =
      toTransform == ToTransform::MoveFrom ? before : fz::Vec3{EndPoint.x, EndPoint.y, before.z};
  firstPass_ = launch(passArgs(EndPoint.x, EndPoint.y));
  engine().invoke(*this, delay + time, [this] { afterFirstPass(); });
}

void TweenMoveHelper::afterFirstPass() {
  if (const fz::RunningTween* pass = firstPass_.get()) {
    // Still on the object: a pass that is ending (in this frame or the next) is waited for;
    // a paused one (or one on a hidden object) belongs to whoever stopped it.
    if (pass->isActiveAndEnabled() || pass->destroyPending())
      engine().invoke(*this, kLookAgain, [this] { afterFirstPass(); });
    return;
  }
  const fz::Vec3 here = position();
  if (!near(here, firstPassEnd_)) return;
  launch(passArgs(here.x, here.y));
}

}  // namespace fizzy
