#pragma once
#include <string>
#include <vector>

#include "platform/tween/Chain.h"

namespace fz {
class Component;
class Image;
class Text;
}  // namespace fz

namespace fizzy {

// The advertisement break that the loading scene and the in-scene overlay both run: stop the
// effect sounds, say "LOADING AD..." when online, fill the bar to one half in 2 s, ask for an
// interstitial, fill it to full in 2 more seconds. The banner gives way to the second banner
// while the bar fills. Each half is the start of a chain of the owner's: its links run only
// while the owner lives, and the owner adds what follows.
//
//   adbreak::begin(*this, loadingAd.get());
//   adbreak::firstHalf(*this, *bar).link([self] { self->ComplateLoading(); }).run();
//   adbreak::showSecondBanner();
namespace adbreak {

// Before the bar moves: the effect sounds stop (the music plays on), the caption says
// "LOADING AD..." when the device is online. A sounding one-shot named in `letFinish` plays to
// its end.
void begin(fz::Component& owner, fz::Text* caption, const std::vector<std::string>& letFinish = {});
// The bar from empty to one half, then the interstitial asked for. The break does not wait for
// the advertisement: without a ready one nothing shows.
fz::Chain firstHalf(fz::Component& owner, fz::Image& bar);
// The bar on to full.
fz::Chain secondHalf(fz::Component& owner, fz::Image& bar);
// The banner hides and the second banner shows while the bar fills.
void showSecondBanner();

}  // namespace adbreak
}  // namespace fizzy
