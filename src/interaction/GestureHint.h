#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace fz {
class GameObject;
}

namespace fizzy {

// One thing a hint can show: carry `from` onto `to`, or (with `at` set instead) tap `at`.
struct HintMove {
  fz::Handle<fz::GameObject> from;  // the item to drag
  fz::Handle<fz::GameObject> to;    // the target it goes onto
  fz::Handle<fz::GameObject> at;    // the thing to tap (a button)
  std::string voice;                // the voice line that says it ("balloon.1"), or none
};

// A hand that shows a child who cannot read what to do next. For a drag it presses on the item,
// carries it to its target and comes back, again and again; for a tap it presses the thing, down
// and up. It reads the objects' places every frame, so it keeps up with an item that moves;
// while the child holds the item it waits on the target, pointing where to put it down. After
// `clearerAfter` seconds of showing with no right move the hand grows bigger, gently; nothing
// else changes, nothing hurries the child.
//
// The component sits on the hand's anchor, an object of its own whose child `hand` is the
// picture, its fingertip on the anchor's place. The anchor goes where the fingertip should be
// and takes the hand along; the hand keeps any bounce of its own inside it. The hand is either
// a step's indicator (`stepIndicator`), shown and hidden by the step's chains as ever (through
// its active flag, or its picture where it is an item's `ind`), or a hand of the hint's own,
// shown only while one of its moves waits for the child and `patience` has run out since the
// last right move (a move's item leaving play). A hidden hint shrinks its anchor to nothing.
//
// A move waits when its item can be taken now (active, in view, its Drag and a trigger shape
// on) and its target takes it (active, a trigger shape on, if it has any), or when the thing to
// tap is a button that takes presses. The moves are listed in the order of play. A step's
// indicator may come back for several steps, whose items may all still be in view and
// pressable (a nail in its lemon becomes a clip's target), so the last waiting move is the one
// the step waits for; with `takeTurns` (the matching game, where any picture may come first)
// the waiting moves take turns, one pass each.
//
// For a child who cannot read, the hint also says what to do: a move's `voice` line is spoken
// (VoicePlayer) the first time the hand shows that move on its way, and again each time the
// hand grows clearer. A line is said once per hint however many moves share it (the drill's
// four holes, the matching game's pictures), so taking turns never repeats it.
//
// The hint has no trigger shape or button, so it takes no presses, and it logs and stores
// nothing.
class GestureHint : public fz::Component {
 public:
  std::vector<HintMove> moves;      // in the order of play
  fz::Handle<fz::GameObject> hand;  // the picture, a child of this object
  bool stepIndicator = true;        // the hand is a step's indicator (false: the hint's own)
  bool takeTurns = false;           // the waiting moves take turns (false: the last one shows)
  float patience = 0;               // seconds with no right move before the hint's own hand
  float clearerAfter = 6;           // seconds of showing before the hand grows clearer

  void Update() override;

  // What the hint shows now (the game itself reads none of it).
  bool showing() const { return showing_; }
  const HintMove* shown() const;  // the move shown, or null
  fz::Vec3 restPoint() const;     // where a pass begins: on the item, or on the thing to tap
  fz::Vec3 turnPoint() const;     // where a drag's pass turns back: on the target
  fz::Vec3 fingertip() const;     // where the hand points now (the anchor's place)
  bool clearer() const;           // grown bigger after a while with no right move

  static bool waits(const HintMove& move);

 private:
  int waitingMove() const;
  int moveToShow(int waiting) const;
  void hideHand();
  void showMove(int move, bool moving, float dt);
  int nextTurn() const;
  void noteRightMoves();
  bool handSeen() const;
  float passSeconds() const;
  fz::Vec3 pointOnPass() const;
  void place(fz::Vec3 world, float scale);
  void say(int move, bool grewClearer);

  bool showing_ = false;
  int shownMove_ = -1;
  float pass_ = 0;              // seconds into the current pass
  float shownFor_ = 0;          // seconds the hint has been showing
  float waited_ = 0;            // seconds since the last right move, while a move waits
  int movesInPlay_ = -1;        // moves whose item (or thing to tap) is active
  std::set<std::string> said_;  // the voice lines said on the way
};

}  // namespace fizzy
