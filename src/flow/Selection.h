#pragma once
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fz {
class Button;
class GameObject;
class ParticleSystem;
}  // namespace fz

namespace fizzy {

class LockBadge;

// The experiment carousel of scene 2: one panel in view at a time, the `next` and `previous`
// arrows slide the panels sideways, and each panel's button starts its experiment through the
// loading scene. A panel is wherever its last slide left it: world x -15 after leaving to the
// left, x 15 after leaving to the right, the centre while in view. The panels and their buttons
// are the scene's; which experiment each button plays is the experiment catalogue's.
//
// Coming back from an experiment that opened a new one, the carousel shows panel 0 as ever and
// then slides by itself to the new card, which arrives shut and opens with a small celebration
// (LockBadge): the child only has to tap it.
class Selection : public fz::Component {
 public:
  // The panels in carousel order, which is the catalogue's unlock order: balloon, rainbow, lemon
  // battery, RC boat, volcano, walking water.
  std::vector<fz::Handle<fz::GameObject>> Scenes;
  // The panels' experiment buttons, as the scene lists them; nothing here reads them.
  std::vector<fz::Handle<fz::Button>> Kholo;
  fz::Handle<fz::Button> next;
  fz::Handle<fz::Button> previous;
  // The burst of stars a newly opened card's padlock goes in.
  fz::Handle<fz::ParticleSystem> openBurst;

  // The highest progress value the carousel has shown its cards at in this run (none before its
  // first visit): a later visit at a higher value has opened the cards in between. The first
  // visit of a run slides nowhere, whatever is open.
  static constexpr int kNotShownYet = std::numeric_limits<int>::min();
  static int progressShown;

  void Start() override;

  // true for the `next` arrow, false for `previous`.
  void Movenext(bool moveNext);

  void BaloonInfiltrate();
  void RainbowTube();
  void LemonBattery();
  void RcBoat();
  void Volcano();
  void WalkingWater();
  // Plays the catalogue's experiment of that scene: the button of a card that has no method of
  // its own binds this with the scene's build index.
  void PlayExperiment(int scene);

  // The catalogue id of the experiment that a method of the carousel plays ("balloon" for
  // "BaloonInfiltrate"); empty for every other name.
  static std::string experimentOfMethod(const std::string& method);

 private:
  void playCatalogued(const std::string& id);
  void playExperiment(int scene);
  int newlyOpenedPanel();
  void arrive(int newlyOpened);
  void slideTo(int panel, bool celebrate);
  void slideEnded(bool forward, bool celebrate);
  void setArrowsInteractable(bool interactable);
  LockBadge* badgeOn(int panel) const;
  void logCounter();

  int counter = 0;  // the panel in view
};

}  // namespace fizzy
