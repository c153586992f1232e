#pragma once

namespace fz {
class Engine;
}

namespace fizzy {

// Keeps the ads away while the privacy notice is shown for the first time on a device: until a
// grown-up has closed it, the ad manager neither starts the SDK nor asks for or shows any ad.
// It only remembers what was wanted (the banners' wanted status). One per engine:
// engine.service<AdHold>(); a new run of the game starts with nothing held.
class AdHold {
 public:
  explicit AdHold(fz::Engine&) {}

  void holdUntilNoticeClosed() { held_ = true; }
  void noticeClosed() { held_ = false; }
  bool held() const { return held_; }

 private:
  bool held_ = false;
};

}  // namespace fizzy
