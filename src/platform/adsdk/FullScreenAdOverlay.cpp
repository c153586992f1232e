/*
 * Runs one full-screen ad at a time, from suspending the engine to restoring it. present() takes
 * shared ownership of the ad and builds its objects; update() then advances the clock, grants the
 * reward when due, refreshes the message and looks for a reason to close. Closing by button, back
 * key or time reports to the ad, while dismiss() takes it down silently. A non-null ad_ means
 * busy, and callers must check that before present().
 */
#include "platform/adsdk/FullScreenAdOverlay.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/adsdk/FullScreenAd.h"
#include "platform/adsdk/TestAdTimings.h"
#include "platform/core/Engine.h"
#include "platform/nodes/AdCanvas.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/Text.h"
#include "platform/systems/Camera.h"

namespace fz {
namespace {

// The inverse of the scale: 1 / 0.01 = 100, so a world x of 8.5 is design x 850.
constexpr float kDesignPixelsPerWorldUnit = 100;  // the canvas's scale is 0.01
constexpr Color kCloseHeldTint{0.78f, 0.78f, 0.78f, 1};

}  // namespace

FullScreenAdOverlay::FullScreenAdOverlay(Engine& engine, const TestAdTimings& timings)
    : engine_(engine), timings_(timings) {}

FullScreenAdOverlay::~FullScreenAdOverlay() = default;

void FullScreenAdOverlay::present(std::shared_ptr<FullScreenAd> ad) {
  ad_ = std::move(ad);
  shownFor_ = 0;
  rewardGiven_ = false;
  closeArmed_ = false;
  // Remembered so that takeDown() gives back a suspension that was already in force. Presenting
  // over a showing ad would record the overlay's own suspension here and leave the engine
  // suspended afterwards.
  wasSuspended_ = engine_.suspended();
  engine_.setSuspended(true);
  build();
}

void FullScreenAdOverlay::build() {
  const bool rewarded = ad_->format() == AdFormat::Rewarded;
  GameObject& root = AdCanvas::create(
      engine_, "Ad " + adFormatName(ad_->format()) + " " + std::to_string(ad_->number()),
      AdCanvas::kFullScreenOrder);
  root_ = &root;
  AdCanvas::addImage(root, "Ad backdrop", "ad-fullscreen.svg", {1920, 1080}, {0, 0});
  Image& badge = AdCanvas::addImage(root, "Ad badge", "ad-badge.svg", {360, 120}, {-720, 420});
  AdCanvas::addText(badge.gameObject(), "Ad badge text", engine_.strings().text("ad.badge"), 64,
                    {340, 110}, {0, 0});
  AdCanvas::addText(root, "Ad title",
                    engine_.strings().text(rewarded ? "ad.rewarded" : "ad.interstitial"), 96,
                    {1500, 150}, {0, 100});
  message_ = &AdCanvas::addText(root, "Ad message", "", 56, {1500, 140}, {0, -80});
  AdCanvas::addText(root, "Ad unit", ad_->adUnitId(), 36, {1500, 80}, {0, -420});
  closeImage_ = &AdCanvas::addImage(root, "Ad close", "ad-close.svg",
                                    {kCloseButtonSize, kCloseButtonSize}, kCloseButtonCentre);
  // The message was created empty; filling it here gives it text before the first update().
  updateMessage();
}

void FullScreenAdOverlay::update() {
  if (!ad_) return;
  const std::shared_ptr<FullScreenAd> ad = ad_;  // a handler may destroy the ad
  shownFor_ += engine_.time().unscaledDeltaTime;
  if (ad->format() == AdFormat::Rewarded && !rewardGiven_ &&
      shownFor_ >= timings_.rewardedSeconds) {
    // Set before the call, so a callback that throws is logged once and not run again on the next
    // frame.
    rewardGiven_ = true;
    try {
      ad->rewardEarned();
    } catch (const std::exception& e) {
      engine_.log().error(std::string("The rewarded ad's reward callback failed: ") + e.what());
    }
    // The reward callback may have destroyed the ad, which empties ad_; the steps below
    // dereference it.
    if (ad_ != ad) return;
  }
  updateMessage();
  const bool timeUp = engine_.unattended() && shownFor_ >= closesItselfAfter();
  if (closeRequested() || timeUp) close();
}

// Headless and scripted runs have nobody to press the close button; a rewarded ad still plays
// to its end.
double FullScreenAdOverlay::closesItselfAfter() const {
  // The longer time wins: with 1 second headless and 5 rewarded, the ad closes at 5. update()
  // grants the reward before it tests the time, so the reward still comes first in that frame.
  if (ad_->format() == AdFormat::Rewarded)
    return std::max(timings_.headlessShowSeconds, timings_.rewardedSeconds);
  return timings_.headlessShowSeconds;
}

void FullScreenAdOverlay::updateMessage() {
  Text* message = message_.get();
  if (!message) return;
  if (ad_->format() != AdFormat::Rewarded) {
    message->text = engine_.strings().text("ad.shown-here");
  } else if (rewardGiven_) {
    message->text = engine_.strings().text("ad.reward-earned");
  } else {
    // Rounds up, so 5 seconds with 3.2 shown leaves 1.8 and reads 2. The minimum of 1 matters when
    // rewardedSeconds is zero, since build() asks for the text before any reward is given.
    const int left = static_cast<int>(std::ceil(timings_.rewardedSeconds - shownFor_));
    message->text =
        engine_.strings().format("ad.watch", {{"seconds", std::to_string(std::max(left, 1))}});
  }
}

// Press and release both on the close button, as a button works; a press that began before
// the ad appeared does not count. A tap may press and release within one frame.
bool FullScreenAdOverlay::closeRequested() {
  const InputState& input = engine_.input();
  if (input.backPressedThisFrame) return true;
  const bool over = pointerOverClose();
  bool closing = false;
  if (input.pointerPressedThisFrame) {
    // Up, then down again, within the frame: the earlier press ends here first.
    if (closeArmed_ && input.pointerReleasedThisFrame && input.pointerDown) closing = over;
    closeArmed_ = over;
    // The pointer is already up again, so this press was a whole tap: it disarms at once and
    // closes if the pointer is over the button.
    if (!input.pointerDown) closing = std::exchange(closeArmed_, false) && over;
  } else if (closeArmed_ && (input.pointerReleasedThisFrame || !input.pointerDown)) {
    closeArmed_ = false;
    closing = over;
  }
  if (Image* image = closeImage_.get())
    image->color = closeArmed_ && over ? kCloseHeldTint : Color::white();
  return closing;
}

bool FullScreenAdOverlay::pointerOverClose() const {
  // World (8.5, 4.3) becomes (850, 430), exactly the button's centre. The hit area is a circle of
  // radius 95, against 75 for half the picture's width.
  const Vec2 world = engine_.service<Camera>().screenToWorld(engine_.input().pointerScreen);
  const Vec2 offset = world * kDesignPixelsPerWorldUnit - kCloseButtonCentre;
  return std::hypot(offset.x, offset.y) <= kCloseHitRadius;
}

void FullScreenAdOverlay::close() {
  const std::shared_ptr<FullScreenAd> ad = ad_;
  // Taken down before the ad is told, so a closed handler finds the overlay free and can show
  // another ad. The local shared_ptr keeps this ad alive after ad_ is reset.
  takeDown();
  try {
    ad->contentClosed();
  } catch (const std::exception& e) {
    engine_.log().error(std::string("An ad's closed handler failed: ") + e.what());
  }
}

void FullScreenAdOverlay::dismiss() {
  if (ad_) takeDown();
}

void FullScreenAdOverlay::takeDown() {
  ad_.reset();
  if (GameObject* root = root_.get()) engine_.destroy(*root);
  root_.reset();
  message_.reset();
  closeImage_.reset();
  engine_.setSuspended(wasSuspended_);
}

void FullScreenAdOverlay::shutdown() {
  // Unlike takeDown(), this neither destroys the root object nor restores the suspension.
  ad_.reset();
  root_.reset();
  message_.reset();
  closeImage_.reset();
}

}  // namespace fz
