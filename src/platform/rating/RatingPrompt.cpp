#include "platform/rating/RatingPrompt.h"

#include <chrono>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/rating/GrownUpGate.h"
#include "platform/rating/RatingPanel.h"
#include "platform/rating/StorePage.h"
#include "platform/store/KeyValueStore.h"

namespace fz {

int RatingPrompt::systemDay() {
  using namespace std::chrono;
  return static_cast<int>(floor<days>(system_clock::now()).time_since_epoch().count());
}

RatingPrompt::RatingPrompt(Engine& engine) : engine_(engine) {
  engine_.joinFrame(FrameStage::RatingPrompt, [this] { onFrame(); });
}

int RatingPrompt::today() const {
  return clock_ ? clock_() : systemDay();
}

// A day read back from the store; one in the future (the clock was set back, or wrong when it
// was written) counts as today, so that a wrong date never keeps the pop-up away for good. The
// rule meets the day in the file, which another game on the same folder may have written first.
int RatingPrompt::storedDay(const char* key, int now) {
  KeyValueStore& prefs = engine_.prefs();
  prefs.update(key, [now](std::optional<int> stored) -> std::optional<int> {
    if (!stored || *stored > now) return now;
    return std::nullopt;
  });
  return prefs.getInt(key);
}

int RatingPrompt::firstStartDay() {
  return storedDay(kFirstStartKey, today());
}

int RatingPrompt::events() const {
  return engine_.prefs().getInt(kEventsKey);
}

// Added to the count in the file, so that the events of another game on the same folder count
// too.
void RatingPrompt::countEvent() {
  firstStartDay();
  engine_.prefs().update(kEventsKey,
                         [](std::optional<int> stored) { return stored.value_or(0) + 1; });
  engine_.trace().event("rating event " + std::to_string(events()));
}

bool RatingPrompt::conditionsMet() {
  const int now = today();
  const int firstStart = firstStartDay();
  KeyValueStore& prefs = engine_.prefs();
  if (prefs.getInt(kDoneKey) != 0 || showing()) return false;
  if (now - firstStart < conditions.daysSinceFirstStart) return false;
  if (events() < conditions.events) return false;
  if (prefs.hasKey(kLastShownKey) &&
      now - storedDay(kLastShownKey, now) < conditions.daysBetweenPrompts)
    return false;
  return true;
}

bool RatingPrompt::showIfConditionsMet() {
  if (!conditionsMet()) return false;
  engine_.prefs().setInt(kLastShownKey, today());
  panel_ = &RatingPanel::create(engine_,
                                engine_.strings().format("rating.question", {{"game", appName}}));
  engine_.trace().event("rating prompt shown");
  return true;
}

bool RatingPrompt::showing() const {
  return panel_.alive() && !panel_->destroyPending();
}

// The pop-up gives way to the grown-up gate; the right answer opens the store, and the pop-up
// never shows again. A wrong answer or a closed gate leaves it to come back at its next turn.
void RatingPrompt::rateNow() {
  if (!showing()) return;
  engine_.trace().event("rating choice \"Rate now\"");
  close();
  Engine* engine = &engine_;
  const std::string url = storeUrl.empty() ? storePage(engine_.device()) : storeUrl;
  engine_.service<GrownUpGate>().ask([engine, url] {
    engine->prefs().setInt(kDoneKey, 1);
    engine->service<GrownUpGate>().openOrTell(url);
  });
}

void RatingPrompt::later() {
  if (!showing()) return;
  engine_.trace().event("rating choice \"Later\"");
  close();
}

void RatingPrompt::noThanks() {
  if (!showing()) return;
  engine_.trace().event("rating choice \"No, thanks\"");
  engine_.prefs().setInt(kDoneKey, 1);
  close();
}

void RatingPrompt::close() {
  if (RatingPanel* panel = panel_.get()) engine_.destroy(panel->gameObject());
  panel_.reset();
}

// The back key closes the pop-up, as it closes a dialog on a phone, and goes no further: the
// scene underneath does not also act on it. Under a full-screen ad the pop-up is not reachable.
void RatingPrompt::onFrame() {
  InputState& input = engine_.input();
  if (!showing() || engine_.suspended() || !input.backPressedThisFrame) return;
  input.backPressedThisFrame = false;
  engine_.trace().event("rating choice \"back\"");
  close();
}

}  // namespace fz
