#pragma once
#include <functional>

namespace fz {
class Component;
class Image;
class Text;
}  // namespace fz

namespace fizzy {

// The advertisement break that the loading scene and the in-scene overlay both run: stop the
// effect sounds, say "LOADING AD..." when online, fill the bar to one half in 2 s, ask for an
// interstitial, fill it to full in 2 more seconds. The banner gives way to the second banner
// while the bar fills. Each step runs only while `owner` lives.
namespace adbreak {

// The first half; `halfway` runs after the interstitial was asked for.
void start(fz::Component& owner, fz::Image* bar, fz::Text* caption, std::function<void()> halfway);
// The second half; `full` runs when the bar is full.
void fillRest(fz::Component& owner, fz::Image* bar, std::function<void()> full);

}  // namespace adbreak
}  // namespace fizzy
