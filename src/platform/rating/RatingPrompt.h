#pragma once
#include <functional>
#include <string>

#include "platform/core/Handle.h"
#include "platform/rating/RatingConditions.h"

namespace fz {

class Engine;
class RatingPanel;

// The app-rating prompt: counts one custom event and shows its pop-up (RatingPanel) when its
// own conditions are met. An engine service: engine.service<RatingPrompt>().
//
// "Rate now" hands over to the grown-up gate (GrownUpGate), so that a child does not leave the
// game by accident; the right answer opens the store page (storeUrl) and the pop-up never shows
// again. A wrong answer, a closed gate, "Later" and the back key leave it for its next turn;
// "No, thanks" closes it for good.
//
// Records, in the key-value store under keys of its own (kept across runs):
//   rating.firstStart  the day the package was first used (days since 1970-01-01, UTC)
//   rating.events      custom events counted
//   rating.lastShown   the day the pop-up last showed
//   rating.done        1 once "Rate now" has opened the store or "No, thanks" was chosen
//
// Trace lines: `rating event N` (N the count so far), `rating prompt shown`,
// `rating choice "Rate now"` / `"Later"` / `"No, thanks"` / `"back"`,
// and the gate's own lines after "Rate now".
class RatingPrompt {
 public:
  static constexpr const char* kFirstStartKey = "rating.firstStart";
  static constexpr const char* kEventsKey = "rating.events";
  static constexpr const char* kLastShownKey = "rating.lastShown";
  static constexpr const char* kDoneKey = "rating.done";

  // Whole days since 1970-01-01 (UTC) by the system clock.
  using DayClock = std::function<int()>;
  static int systemDay();

  explicit RatingPrompt(Engine& engine);

  RatingConditions conditions;
  std::string appName = "Fizzy Lab";  // the pop-up asks "Do you like <appName>?"
  std::string storeUrl;               // empty: the store page for this device (storePage)
  void setClock(DayClock clock) { clock_ = std::move(clock); }

  // Counts one custom event.
  void countEvent();
  // Shows the pop-up if the conditions hold; true when it was shown.
  bool showIfConditionsMet();
  bool conditionsMet();

  bool showing() const;
  int events() const;

  // What the pop-up's buttons do.
  void rateNow();
  void later();
  void noThanks();

 private:
  int today() const;
  int firstStartDay();
  int storedDay(const char* key, int today);
  void close();
  void onFrame();

  Engine& engine_;
  DayClock clock_ = &RatingPrompt::systemDay;
  Handle<RatingPanel> panel_;
};

}  // namespace fz
