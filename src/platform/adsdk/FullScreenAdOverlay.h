#pragma once
#include <memory>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace fz {

class Engine;
class FullScreenAd;
class GameObject;
class Image;
class Text;
struct TestAdTimings;

// The test network's full-screen ad on the screen: a clearly marked test ad over everything,
// with a close button. While it is up the engine is suspended, so the game underneath stands
// still and gets no pointer; this overlay reads the pointer itself at the AdOverlay step and
// counts the showing on the unscaled clock. The back key closes it too, as on a phone.
class FullScreenAdOverlay {
 public:
  static constexpr float kCloseButtonSize = 150;  // design pixels
  static constexpr float kCloseHitRadius = 95;    // a little more than the picture
  // The close button's centre in design pixels, in the top-right corner.
  static constexpr Vec2 kCloseButtonCentre{960 - 110, 540 - 110};

  FullScreenAdOverlay(Engine& engine, const TestAdTimings& timings);
  ~FullScreenAdOverlay();
  FullScreenAdOverlay(const FullScreenAdOverlay&) = delete;
  FullScreenAdOverlay& operator=(const FullScreenAdOverlay&) = delete;

  bool busy() const { return ad_ != nullptr; }
  const FullScreenAd* showing() const { return ad_.get(); }

  void present(std::shared_ptr<FullScreenAd> ad);
  // Every frame, at the AdOverlay step.
  void update();
  // The showing ad was destroyed: it goes at once, without events.
  void dismiss();
  // The engine is closing down: forget the ad, leave the objects to the engine.
  void shutdown();

 private:
  void build();
  void close();
  void takeDown();
  bool closeRequested();
  bool pointerOverClose() const;
  void updateMessage();
  double closesItselfAfter() const;

  Engine& engine_;
  const TestAdTimings& timings_;
  std::shared_ptr<FullScreenAd> ad_;
  Handle<GameObject> root_;
  Handle<Text> message_;
  Handle<Image> closeImage_;
  double shownFor_ = 0;
  bool rewardGiven_ = false;
  bool closeArmed_ = false;
  bool wasSuspended_ = false;
};

}  // namespace fz
