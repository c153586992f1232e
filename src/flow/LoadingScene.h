#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fz {
class Engine;
class Image;
class Text;
}  // namespace fz

namespace fizzy {

// The loading scene: stops the effect sounds (but lets the click of the button that led here
// finish), fills its bar in two halves of 2 s with an interstitial asked for half-way, then loads
// the scene the pending index names. Meanwhile that scene is built ahead (its second frame), so
// that its arrival only starts it, and the window rasterises its pictures.
class LoadingScene : public fz::Component {
 public:
  fz::Handle<fz::Image> fillBar;
  fz::Handle<fz::Text> loadingAd;

  // The pending scene index: written by every route right before it loads scene 1.
  static int sceneInd;

  void Start() override;
  void Update() override;
  void ComplateLoading();

  // Sets the pending index and loads the loading scene: the way most routes change scene.
  static void goTo(fz::Engine& engine, int sceneIndex);

 private:
  int frames_ = 0;
};

}  // namespace fizzy
