/*
 * Picks a store-app link or a web address by the device's hasStoreApp flag.
 */
#include "platform/rating/StorePage.h"

#include "platform/core/Device.h"

namespace fz {

std::string storePage(const Device& device) {
  return device.hasStoreApp ? FIZZY_STORE_URL : FIZZY_STORE_WEB_URL;
}

std::string storePage(const Device& device, const std::string& packageName) {
  const char* page = device.hasStoreApp ? "market://details?id="
                                        : "https://play.google.com/store/apps/details?id=";
  // The name is appended as given, without URL escaping.
  return page + packageName;
}

}  // namespace fz
