#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fz {
class Collider2D;
class GameObject;
class ParticleSystem;
}  // namespace fz

namespace fizzy {

class Drag;

// One slot of the matching game. The child drags pictured items (tagged "Objects", each with
// its match code in Drag.Matcher) onto the slots (tagged "Match"); an item whose code is the
// slot's `Matching` disappears, the slot's picture (its first child's UI image) shows and the
// fireworks play. After the fifth match `next` shows. As the game starts, the voice says what
// its panel writes ("match.line").
//
// Every slot of the scene refers to the same `next`, `moveit`, `panel` and `Objects`, and all
// of them share one match count: the MatchCounter of the first Drag in the scene.
class MiniGame1 : public fz::Component {
 public:
  int Matching = 0;                          // the code an item needs to match this slot
  fz::Handle<fz::GameObject> next;           // shown once five matches are made
  fz::Handle<fz::GameObject> moveit;         // slides to world x 1 over 3 s when the game starts
  fz::Handle<fz::GameObject> panel;          // shown until the slide-in ends
  fz::Handle<fz::ParticleSystem> fireWorks;  // each right match
  std::vector<fz::Handle<fz::GameObject>> Objects;  // the items: usable once the slide-in ends

  static constexpr int kMatchesToWin = 5;
  static constexpr const char* kLine = "match.line";  // the voice line of its panel's words

  void Start() override;
  void OnTriggerEnter2D(fz::Collider2D& other) override;

  // Back to the carousel through the loading scene (for a button).
  void Home();

 private:
  void slideInEnded();
  bool matches(const fz::GameObject& item) const;
  void match(fz::GameObject& item);
  void revealPicture();

  fz::Handle<Drag> dragmanager;  // holds the match count of the whole game
};

}  // namespace fizzy
