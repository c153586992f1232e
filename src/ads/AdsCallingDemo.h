#pragma once
#include "platform/core/Component.h"

namespace fizzy {

// Lets scene buttons reach the ad manager.
class AdsCallingDemo : public fz::Component {
 public:
  void Initialization();
  void ShowIntersititial();
  void ShowBanner();
  void HideBanner();
};

}  // namespace fizzy
