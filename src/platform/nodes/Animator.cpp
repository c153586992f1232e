/*
 * Plays a looping picture sequence and a loop of turn and size poses from one clock. OnEnable
 * records the rest pose before the first show, Update moves the clock on and shows again, and
 * OnDisable gives the rest pose back. Each pose is worked out afresh from the clock and the rest
 * pose, so nothing builds up from frame to frame.
 */
#include "platform/nodes/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nodes/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"

namespace fz {

FZ_REGISTER(AnimatorKey) {
  t.field("time", &AnimatorKey::time)
      .field("angle", &AnimatorKey::angle)
      .field("scale", &AnimatorKey::scale);
}

FZ_REGISTER(Animator) {
  t.field("frames", &Animator::frames)
      .field("framesPerSecond", &Animator::framesPerSecond)
      .field("keys", &Animator::keys)
      .check([](const Animator& a, std::vector<std::string>& problems) {
        if (!a.frames.empty() && !(a.framesPerSecond > 0))
          problems.push_back("framesPerSecond must be above 0 when there are frames");
        for (std::size_t i = 0; i < a.keys.size(); ++i) {
          if (a.keys[i].time < 0)
            problems.push_back("keys[" + std::to_string(i) + "]: time below 0");
          // Strictly rising times keep the span between two keys above 0, which showKeys divides
          // by.
          if (i > 0 && a.keys[i].time <= a.keys[i - 1].time)
            problems.push_back("keys[" + std::to_string(i) + "]: times must rise from key to key");
        }
      });
}

SpriteRenderer* Animator::sprite() const {
  return gameObject().getComponent<SpriteRenderer>();
}

void Animator::OnEnable() {
  Transform& t = transform();
  restAngles_ = t.localEulerAngles();
  restScale_ = t.localScale();
  if (const SpriteRenderer* s = sprite()) restPicture_ = s->sprite;
  posed_ = true;
  clock_ = 0;
  show();
}

void Animator::Update() {
  clock_ += engine().time().deltaTime;
  show();
}

void Animator::OnDisable() {
  // Without a rest pose taken by OnEnable there is nothing to give back, and a second call must
  // not write an old one.
  if (!posed_) return;
  posed_ = false;
  Transform& t = transform();
  // Only what the keys animate is put back, so a turn or scale set by other code meanwhile is
  // kept.
  if (turns()) t.setLocalEulerAngles(restAngles_);
  if (sizes()) t.setLocalScale(restScale_);
  if (SpriteRenderer* s = sprite(); s && !frames.empty()) s->sprite = restPicture_;
}

void Animator::show() {
  showFrame();
  showKeys();
}

void Animator::showFrame() {
  SpriteRenderer* s = sprite();
  if (!s || frames.empty() || !(framesPerSecond > 0)) return;
  // At 8 pictures a second, a clock of 1.3 s gives 10.4, so step 10; with 4 frames that is frame
  // 10 % 4 = 2.
  const auto shown = static_cast<long long>(std::floor(clock_ * framesPerSecond));
  s->sprite = frames[static_cast<std::size_t>(shown % static_cast<long long>(frames.size()))];
}

void Animator::showKeys() {
  if (keys.empty()) return;
  const float length = keys.back().time;
  const float at = length > 0 ? std::fmod(clock_, length) : 0.0f;
  // With a single key the loop below has no pair to blend, and this pose holds.
  AnimatorKey pose = keys.front();
  for (std::size_t i = 1; i < keys.size(); ++i) {
    // Finds the pair of keys around the time. For keys at 0, 1 and 2 s with angles 0, 90 and 0, a
    // clock of 3.5 s wraps to 1.5; the first pair is passed over, and f = 0.5 in the second gives
    // 45 degrees.
    const AnimatorKey& before = keys[i - 1];
    const AnimatorKey& after = keys[i];
    if (at > after.time) continue;
    const float span = after.time - before.time;
    const float f = span > 0 ? (at - before.time) / span : 1.0f;
    pose = {at, lerp(before.angle, after.angle, f), lerp(before.scale, after.scale, f)};
    break;
  }
  Transform& t = transform();
  if (turns()) t.setLocalEulerAngles({restAngles_.x, restAngles_.y, restAngles_.z + pose.angle});
  if (sizes()) t.setLocalScale(restScale_ * pose.scale);
}

bool Animator::turns() const {
  return std::any_of(keys.begin(), keys.end(), [](const AnimatorKey& k) { return k.angle != 0; });
}
bool Animator::sizes() const {
  return std::any_of(keys.begin(), keys.end(), [](const AnimatorKey& k) { return k.scale != 1; });
}

}  // namespace fz
