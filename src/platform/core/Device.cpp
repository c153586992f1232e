/*
 * Traces vibrate, URL and the first quit requests; hooks, where set, do the real work, while
 * quitting only raises a flag.
 */
#include "platform/core/Device.h"

#include "platform/core/Trace.h"

namespace fz {

void Device::vibrate() {
  trace_.event("vibrate");
  if (onVibrate) onVibrate();
}

bool Device::openURL(const std::string& url, std::string* why) {
  trace_.event("url open " + Trace::quote(url));
  // Kept when no hook is set or a failing hook gives no reason.
  std::string reason = "nothing on this device opens web addresses";
  const bool opened = onOpenURL && onOpenURL(url, reason);
  if (!opened && why) *why = reason;
  return opened;
}

bool Device::fetchContent(const std::string& folder) {
  return !onFetchContent || onFetchContent(folder);
}

void Device::quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  trace_.event("quit");
}

}  // namespace fz
