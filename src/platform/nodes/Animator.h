#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/Assets.h"

namespace fz {

class SpriteRenderer;

// One pose of an Animator's loop: at `time` seconds into the loop the object is turned by
// `angle` degrees (about z) and sized by `scale` (a factor) from where it stood when the
// animation began. Between keys the pose moves in a straight line.
struct AnimatorKey {
  float time = 0;
  float angle = 0;
  float scale = 1;
};

// A small looping animation a scene sets on an object: pictures shown in turn on the object's
// sprite (`frames`, `framesPerSecond` of them a second), and/or a loop of turn-and-size keys
// (`keys`, times rising from 0; the loop lasts until the last key). It runs while the component
// is enabled, on scaled game time (a pause freezes it), and starts from its first frame and key
// each time it is enabled. Disabling it puts back what it animates (the picture; the turn if a
// key turns; the scale if a key sizes) as it was when it was enabled. While it runs, what it
// animates is the animation's; the rest of the object is free for tweens.
class Animator : public Component {
 public:
  std::vector<SpriteAsset> frames;
  float framesPerSecond = 8;
  std::vector<AnimatorKey> keys;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void show();
  void showFrame();
  void showKeys();
  SpriteRenderer* sprite() const;
  bool turns() const;  // some key turns the object
  bool sizes() const;  // some key sizes it

  float clock_ = 0;
  bool posed_ = false;  // the rest pose below has been taken and not yet given back
  SpriteAsset restPicture_;
  Vec3 restAngles_;
  Vec3 restScale_;
};

}  // namespace fz
