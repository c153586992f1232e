#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Handle.h"
#include "platform/rating/GrownUpQuestion.h"

namespace fz {

class Engine;
class GrownUpGatePanel;

// The grown-up gate in front of every way out of the game (the store page, quitting): a pop-up that
// asks a sum of two two-digit numbers, answered on a number pad. Only the right answer lets the
// caller go on; a wrong answer shakes the card and clears the number typed, then closes the gate,
// and for a short pause after it the gate shows only "wait a moment" before it asks a new
// question. The close button and the back key close it without going on. An engine service:
// engine.service<GrownUpGate>().
//
//   engine.service<GrownUpGate>().askThenOpen(storeUrl);
//
// Every opening asks a new sum from a generator of the gate's own, seeded from the system's
// randomness (in the browser, crypto.getRandomValues), so that a child who once watched a grown-up
// answer learns nothing that opens it again. Only repeatFrom() (--seed N, for tests and scripts)
// makes the questions the same from run to run. Times are unscaled: the gate works the same over a
// paused game.
//
// Where the device cannot open the page after the right answer, the gate stays on the screen
// and says so, with the address for the grown-up to type, and the log says why.
//
// Trace lines: `gate ask "How much is 24 + 37?"`, `gate wait` (asked during the pause),
// `gate answer N right` / `gate answer N wrong` (N the number typed, empty as -1),
// `gate closed` (the close button or the back key).
class GrownUpGate {
 public:
  static constexpr double kPauseSeconds = 8.0;  // after a wrong answer
  static constexpr double kShakeSeconds = 0.6;  // the card shakes "no" before the gate closes
  static constexpr int kMaxDigits = 3;

  explicit GrownUpGate(Engine& engine);

  // Opens the gate; `onRight` runs once the right answer has been given. Asked while it is open
  // already, the newer caller takes over and the question stays.
  void ask(std::function<void()> onRight);
  // The ways out of the game: the page opens, or the game quits, only behind the right answer.
  void askThenOpen(const std::string& url);
  void askThenQuit();
  // Opens the address now; where the device cannot, the card says so and shows the address.
  void openOrTell(const std::string& url);
  // The same questions on every run from this seed on, whatever else draws numbers.
  void repeatFrom(unsigned seed);

  bool showing() const;
  bool waiting() const;  // in the pause after a wrong answer
  bool shaking() const;  // showing a wrong answer, before the gate closes
  bool tellingUnopened() const { return showing() && telling_; }
  const std::optional<GrownUpQuestion>& question() const { return question_; }
  const std::string& typed() const { return typed_; }

  // What the pad's keys do.
  void digit(int value);
  void erase();
  void submit();
  void cancel();

 private:
  double now() const;
  void showQuestion();
  void close();
  void onFrame();
  void showWrongAnswer();

  Engine& engine_;
  std::mt19937 random_;
  Handle<GrownUpGatePanel> panel_;
  std::function<void()> onRight_;
  std::optional<GrownUpQuestion> question_;
  std::string typed_;
  double pauseEnds_ = -1;
  double shakeEnds_ = -1;
  bool telling_ = false;  // the card says that an address did not open
};

}  // namespace fz
