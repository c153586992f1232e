#pragma once
#include <string>

namespace fz {

class Device;

// The address of the game's store page for this device: the store app's link where the device
// has the store's app (a phone), the store's web page everywhere else (a desktop, the browser),
// where a market:// link would open nothing. Both are settings of the build.
std::string storePage(const Device& device);
// The same for the app of this package name.
std::string storePage(const Device& device, const std::string& packageName);

}  // namespace fz
