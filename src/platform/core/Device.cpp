#include "platform/core/Device.h"

#include "platform/core/Trace.h"

namespace fz {

void Device::vibrate() {
  trace_.event("vibrate");
  if (onVibrate) onVibrate();
}

void Device::openURL(const std::string& url) {
  trace_.event("url open " + Trace::quote(url));
  if (onOpenURL) onOpenURL(url);
}

void Device::quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  trace_.event("quit");
}

}  // namespace fz
