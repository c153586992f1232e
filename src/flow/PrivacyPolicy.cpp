#include "flow/PrivacyPolicy.h"

#include "ads/AdHold.h"
#include "ads/MobAdsNetwork.h"
#include "audio/AudioManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/store/KeyValueStore.h"

namespace fizzy {

namespace {
constexpr const char* kStartPolicy = "StartPolicy";  // present once the notice has been seen
constexpr int kSeen = 100;
constexpr const char* kConsentSet = "ConsentSet";  // written at the first close of each run
constexpr int kConsent = 0;
}  // namespace

bool PrivacyPolicy::isFisrtTime = true;

// A new run of the game, for tests that start the game again in one process.
struct PrivacyPolicyRun {
  static void begin() { PrivacyPolicy::isFisrtTime = true; }
};

FZ_STATIC_RESET(PrivacyPolicy) {
  PrivacyPolicyRun::begin();
}

void PrivacyPolicy::startOver() {
  PrivacyPolicyRun::begin();
}

FZ_REGISTER(PrivacyPolicy) {
  t.field("bannerOnClose", &PrivacyPolicy::bannerOnClose)
      .method("OnDisablePolicy", &PrivacyPolicy::OnDisablePolicy)
      .method("OnEnablePolicy", &PrivacyPolicy::OnEnablePolicy);
}

// The notice's first showing on a device holds the ads until it is closed. Decided as it wakes,
// before anything of its scene starts, so that neither the menu nor the ad manager can start the
// SDK first.
void PrivacyPolicy::Awake() {
  wokeInFrame_ = engine().time().frameCount;
  if (!engine().prefs().hasKey(kStartPolicy)) engine().service<AdHold>().holdUntilNoticeClosed();
}

// A scene that holds the notice open shows it only on the first start on a device. A privacy
// button asks for the notice on purpose, so a notice it shows stays open on every device: a
// grown-up can always read it again.
void PrivacyPolicy::Start() {
  fz::KeyValueStore& prefs = engine().prefs();
  if (!prefs.hasKey(kStartPolicy)) {
    prefs.setInt(kStartPolicy, kSeen);
    return;
  }
  if (heldOpenByItsScene()) OnDisablePolicy();
}

// An object that is active when its scene is built wakes while the scene loads, at the end of
// an earlier frame, and starts in the scene's first frame. One that a button shows wakes in the
// pointer step of the press and starts later in that same frame.
bool PrivacyPolicy::heldOpenByItsScene() const {
  return wokeInFrame_ != engine().time().frameCount;
}

void PrivacyPolicy::OnDisablePolicy() {
  MobAdsNetwork* ads = MobAdsNetwork::instance.get();
  engine().service<AdHold>().noticeClosed();
  if (isFisrtTime) {
    isFisrtTime = false;
    engine().prefs().setInt(kConsentSet, kConsent);
    if (ads && !ads->initialized) ads->InitializeAds();
  }
  gameObject().setActive(false);
  if (ads && bannerOnClose) ads->ShowBanner();
  playSound("Clicked");
}

void PrivacyPolicy::OnEnablePolicy() {
  gameObject().setActive(true);
  playSound("Clicked");
}

}  // namespace fizzy
