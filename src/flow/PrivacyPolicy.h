#pragma once
#include "platform/core/Component.h"

namespace fizzy {

// The privacy notice for grown-ups. On the very first start of the game on a device it stays
// open until someone closes it, and no ad is asked for or shown before it is closed (AdHold); on
// every later start a scene that holds it open closes it at once. The first close in a run of
// the game makes sure the ads are started; every close shows the banner where the notice's
// scene wants one (the menu, not an experiment's bench). The menus open it by showing its object.
class PrivacyPolicy : public fz::Component {
 public:
  // The notice as on the very first start of the game, once its data has been forgotten.
  static void startOver();
  // Whether closing the notice shows the banner; off in the pause panel, whose scene is an
  // experiment with no banner over it.
  bool bannerOnClose = true;

  void Awake() override;
  void Start() override;

  // The close button.
  void OnDisablePolicy();
  void OnEnablePolicy();

 private:
  friend struct PrivacyPolicyRun;

  // Whether this object woke with its scene, open from the scene's start, rather than being
  // shown by a privacy button while the scene runs.
  bool heldOpenByItsScene() const;

  // True until the notice has been closed once in this run of the game.
  static bool isFisrtTime;

  long wokeInFrame_ = -1;
};

}  // namespace fizzy
