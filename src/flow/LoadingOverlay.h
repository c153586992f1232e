#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fz {
class GameObject;
class Image;
class Text;
}  // namespace fz

namespace fizzy {

// The advertisement break inside an experiment: an overlay that looks like the loading scene.
// When a step first shows it, it stops the effect sounds, fills its bar in two halves of 2 s
// with an interstitial asked for half-way, and then hides itself instead of loading a scene.
// The fills run on scaled time, so a pause freezes them. The class keeps the name the scenes
// know it by.
class loading : public fz::Component {
 public:
  fz::Handle<fz::Image> fillBar;
  fz::Handle<fz::Text> loadingAd;
  fz::Handle<fz::GameObject> loading1;  // the overlay object hidden at the end

  // Never written by the game; kept as the overlay has always had it.
  static int sceneInd;

  void Start() override;
  void ComplateLoading();
};

}  // namespace fizzy
