#include "platform/tween/RunningTween.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenMath.h"

namespace fz {
namespace {

using namespace tweenmath;

float parentTurn(const Transform& t) {
  return t.parent() ? t.parent()->worldRotationDegrees() : 0.0f;
}

}  // namespace

RunningTween* RunningTween::moveTo(GameObject& object, const TweenArgs& args) {
  return launch(object, args, Property::Position, false, "moveTo");
}
RunningTween* RunningTween::moveFrom(GameObject& object, const TweenArgs& args) {
  return launch(object, args, Property::Position, true, "moveFrom");
}
RunningTween* RunningTween::rotateTo(GameObject& object, const TweenArgs& args) {
  return launch(object, args, Property::Rotation, false, "rotateTo");
}
RunningTween* RunningTween::rotateFrom(GameObject& object, const TweenArgs& args) {
  return launch(object, args, Property::Rotation, true, "rotateFrom");
}
RunningTween* RunningTween::scaleTo(GameObject& object, const TweenArgs& args) {
  return launch(object, args, Property::Scale, false, "scaleTo");
}
RunningTween* RunningTween::scaleFrom(GameObject& object, const TweenArgs& args) {
  return launch(object, args, Property::Scale, true, "scaleFrom");
}

RunningTween* RunningTween::launch(GameObject& object, const TweenArgs& args, Property property,
                                   bool from, const char* operation) {
  std::string problem;
  auto settings = TweenArgSettings::read(args, problem);
  if (!settings) {
    object.engine().log().error(std::string("Tween ") + operation + " on " + object.path() + ": " +
                                problem + "; no tween started");
    return nullptr;
  }
  auto& tween = object.addComponent<RunningTween>();
  tween.settings_ = *settings;
  tween.property_ = property;
  const auto& s = tween.settings_;
  tween.goal_ = {s.x.value_or(0), s.y.value_or(0), s.z.value_or(0)};
  tween.goalAxes_ =
      static_cast<std::uint8_t>((s.x ? kAxisX : 0) | (s.y ? kAxisY : 0) | (s.z ? kAxisZ : 0));
  if (from) {
    // Jump to the given values now and head back to where the object was.
    const Vec3 original = tween.read();
    tween.write(withAxes(original, tween.goal_, tween.goalAxes_));
    tween.goal_ = original;
    tween.goalAxes_ = kAllAxes;
  }
  return &tween;
}

// World or local position and angles as "islocal" says; scale is always the object's own.
// World angles: about z the sum down the hierarchy; about x and y, as a 2D game keeps them, the
// object's own.
Vec3 RunningTween::read() const {
  const Transform& t = transform();
  switch (property_) {
    case Property::Position:
      return settings_.local ? t.localPosition() : t.position();
    case Property::Rotation: {
      Vec3 angles = t.localEulerAngles();
      if (!settings_.local) angles.z += parentTurn(t);
      return angles;
    }
    case Property::Scale:
      return t.localScale();
  }
  return {};
}

void RunningTween::write(Vec3 value) {
  Transform& t = transform();
  switch (property_) {
    case Property::Position:
      if (settings_.local)
        t.setLocalPosition(value);
      else
        t.setPosition(value);
      break;
    case Property::Rotation:
      if (!settings_.local) value.z -= parentTurn(t);
      t.setLocalEulerAngles(value);
      break;
    case Property::Scale:
      t.setLocalScale(value);
      break;
  }
}

void RunningTween::Update() {
  if (stopped_ || engine().time().timeScale == 0.0f) return;
  clock_ += engine().time().deltaTime;
  if (clock_ < settings_.delay) return;  // waiting where it is
  if (!begun_) beginFirstPass();
  const float run = clock_ - settings_.delay;
  if (run < settings_.time)
    show(run / settings_.time);
  else
    endPass(run - settings_.time);
}

// The start values are read once: every later pass runs between the same two ends.
void RunningTween::beginFirstPass() {
  begun_ = true;
  from_ = read();
  to_ = withAxes(from_, goal_, goalAxes_);
  if (property_ == Property::Rotation) from_ = nearTurn(from_, to_);
}

void RunningTween::show(float passFraction) {
  const float t = backwards_ ? 1.0f - passFraction : passFraction;
  write(blend(from_, to_, ease(settings_.ease, t)));
}

// A pass ends exactly on its end values. At most one pass ends per frame, so a zero-second
// looping tween cannot spin; the time left over starts the next pass.
void RunningTween::endPass(float leftOver) {
  show(1.0f);
  switch (settings_.loop) {
    case LoopType::None:
      stopped_ = true;
      engine().destroy(*this);
      return;
    case LoopType::ToAndFro:
      stopped_ = true;
      return;
    case LoopType::Loop:
      show(0.0f);  // back to the start values, where it waits out the next delay
      break;
    case LoopType::PingPong:
      backwards_ = !backwards_;
      break;
  }
  clock_ = leftOver;
  const float run = clock_ - settings_.delay;
  if (run >= 0 && run < settings_.time) show(run / settings_.time);
}

}  // namespace fz
