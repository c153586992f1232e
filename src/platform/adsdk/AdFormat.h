#pragma once
#include <string>

namespace fz {

// The kinds of advertisement the SDK serves; their names begin every trace line of the SDK
// ("ad banner ...", "ad interstitial ...", "ad rewarded ...").
enum class AdFormat { Banner, Interstitial, Rewarded };

inline std::string adFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
  }
  return "unknown";
}

}  // namespace fz
