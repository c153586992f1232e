/*
 * Keeps one banner's state and brings its picture into line with it. A load goes out through the
 * SDK object and comes back to answered(); that, show() and hide() each set a flag and then call
 * refreshPicture(), which builds the picture at first need and afterwards switches it on or off.
 * Once the view is destroyed or the SDK object is gone, these calls do nothing.
 */
#include "platform/adsdk/BannerView.h"

#include <algorithm>

#include "platform/adsdk/MobileAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Trace.h"
#include "platform/nodes/AdCanvas.h"
#include "platform/nodes/Image.h"

namespace fz {
namespace {

// One picture per shape, so that none is stretched.
std::string pictureFor(AdSize size) {
  switch (size) {
    case AdSize::Banner:
      return "ad-banner.svg";
    case AdSize::SmartBanner:
      return "ad-smart-banner.svg";
    case AdSize::MediumRectangle:
      return "ad-rectangle.svg";
  }
  return "ad-banner.svg";
}

}  // namespace

std::shared_ptr<BannerView> BannerView::create(MobileAds& ads, std::string adUnitId, AdSize size,
                                               AdPosition position) {
  const int number = ads.nextNumber(AdFormat::Banner);
  std::shared_ptr<BannerView> view(
      new BannerView(ads.weak_from_this(), number, std::move(adUnitId), size, position));
  ads.trace(AdFormat::Banner, "create", number,
            adSizeTraceName(size) + " " + adPositionTraceName(position));
  return view;
}

BannerView::BannerView(std::weak_ptr<MobileAds> ads, int number, std::string adUnitId, AdSize size,
                       AdPosition position)
    : ads_(std::move(ads)),
      number_(number),
      adUnitId_(std::move(adUnitId)),
      size_(size),
      position_(position) {}

BannerView::~BannerView() {
  destroy();
}

void BannerView::loadAd(const AdRequest& request) {
  auto ads = ads_.lock();
  if (!ads || destroyed_) return;
  // Numbers the request so that its answer can be told from a later one: after two loads the
  // answer to load 1 finds loadsSent_ at 2 and is dropped.
  const int load = ++loadsSent_;
  // The weak pointer lets the view be dropped while a request waits; the answer then finds nothing
  // to call.
  ads->sendRequest(AdFormat::Banner, number_, adUnitId_, request,
                   [weak = weak_from_this(), load](std::optional<AdError> error) {
                     if (auto self = weak.lock()) self->answered(load, std::move(error));
                   });
}

void BannerView::answered(int load, std::optional<AdError> error) {
  auto ads = ads_.lock();
  if (!ads || destroyed_ || load != loadsSent_) return;
  ads->traceAnswer(AdFormat::Banner, number_, error);
  const auto keepAlive = shared_from_this();  // a handler may drop the view
  // Returns before any flag changes, so an ad loaded earlier stays on the screen.
  if (error) return onBannerAdLoadFailed.raise(*error);
  // The flag and picture are settled before the event, so a handler sees the new state and may
  // itself hide or destroy the view.
  loaded_ = true;
  refreshPicture();
  onBannerAdLoaded.raise();
}

void BannerView::show() {
  auto ads = ads_.lock();
  if (!ads || destroyed_) return;
  ads->trace(AdFormat::Banner, "show", number_);
  visible_ = true;
  refreshPicture();
}

void BannerView::hide() {
  auto ads = ads_.lock();
  if (!ads || destroyed_) return;
  ads->trace(AdFormat::Banner, "hide", number_);
  visible_ = false;
  refreshPicture();
}

void BannerView::destroy() {
  if (destroyed_) return;
  // Set first, so the destructor's call after an explicit destroy() returns at once.
  destroyed_ = true;
  onBannerAdLoaded.clear();
  onBannerAdLoadFailed.clear();
  auto ads = ads_.lock();
  if (!ads) return;
  ads->trace(AdFormat::Banner, "destroy", number_);
  // While the SDK shuts down the engine is not asked to destroy the object; only the handle is let
  // go.
  if (GameObject* picture = picture_.get(); picture && !ads->shuttingDown())
    ads->engine().destroy(*picture);
  picture_.reset();
}

void BannerView::refreshPicture() {
  auto ads = ads_.lock();
  if (!ads || ads->shuttingDown()) return;
  // A banner that loads while hidden builds nothing until show().
  if (isShowing() && !picture_) buildPicture();
  if (GameObject* picture = picture_.get()) picture->setActive(isShowing());
}

// The picture is made when the banner first shows and kept, hidden, while it is hidden.
void BannerView::buildPicture() {
  // Not tested for null: refreshPicture(), the only caller, holds its own lock meanwhile.
  auto ads = ads_.lock();
  const Vec2 size = adSizeDesignPixels(size_);
  // The remainder keeps the offset from kBannerOrder below 1000: banner 999 gets 999, banner 1000
  // gets 0.
  GameObject& root = AdCanvas::create(ads->engine(), "Ad banner " + std::to_string(number_),
                                      AdCanvas::kBannerOrder + number_ % 1000);
  picture_ = &root;
  Image& frame = AdCanvas::addImage(root, "Ad banner frame", pictureFor(size_), size,
                                    adPositionCentre(position_, size));
  const Vec2 points = adSizePoints(size_);
  const std::string label = ads->engine().strings().format(
      "ad.banner", {{"width", std::to_string(static_cast<int>(points.x))},
                    {"height", std::to_string(static_cast<int>(points.y))}});
  // A 640 x 100 banner gives min(40, 45.7, 56) = 40, bound by height; a 600 x 500 rectangle gives
  // min(200, 42.9, 56) = 42.9, bound by width.
  const float fontSize = std::min({size.y * 0.4f, size.x / 14, 56.0f});  // one line
  AdCanvas::addText(frame.gameObject(), "Ad banner text", label, fontSize,
                    {size.x - 40, size.y - 20}, {0, 0});
}

}  // namespace fz
