#include "platform/rating/GrownUpGate.h"

#include "platform/core/Engine.h"
#include "platform/rating/GrownUpGatePanel.h"

namespace fz {

GrownUpGate::GrownUpGate(Engine& engine) : engine_(engine), random_(std::random_device{}()) {
  engine_.joinFrame(FrameStage::RatingPrompt, [this] { onFrame(); });
}

double GrownUpGate::now() const {
  return engine_.time().unscaledTime;
}

bool GrownUpGate::showing() const {
  return panel_.alive() && !panel_->destroyPending();
}

bool GrownUpGate::waiting() const {
  return now() < pauseEnds_;
}

bool GrownUpGate::shaking() const {
  return showing() && now() < shakeEnds_;
}

void GrownUpGate::repeatFrom(unsigned seed) {
  random_.seed(seed);
}

void GrownUpGate::ask(std::function<void()> onRight) {
  if (showing() && !telling_) {
    onRight_ = std::move(onRight);
    return;
  }
  close();  // an address that did not open gives way to the new question
  onRight_ = std::move(onRight);
  panel_ = &GrownUpGatePanel::create(engine_);
  if (waiting()) {
    engine_.trace().event("gate wait");
    panel_->showWaiting();
  } else {
    showQuestion();
  }
}

void GrownUpGate::askThenOpen(const std::string& url) {
  ask([this, url] { openOrTell(url); });
}

// A page that silently fails to open looks like a broken button to the grown-up who answered:
// the card comes back with the reason and the address to type.
void GrownUpGate::openOrTell(const std::string& url) {
  std::string why;
  if (engine_.device().openURL(url, &why)) return;
  engine_.log().warning("The address " + url + " could not be opened: " + why);
  close();
  panel_ = &GrownUpGatePanel::create(engine_);
  telling_ = true;
  panel_->showUnopened(url);
}

void GrownUpGate::askThenQuit() {
  Engine* engine = &engine_;
  ask([engine] { engine->device().quit(); });
}

void GrownUpGate::showQuestion() {
  question_ = GrownUpQuestion::make(random_);
  typed_.clear();
  engine_.trace().event("gate ask " + Trace::quote(question_->text()));
  if (GrownUpGatePanel* panel = panel_.get())
    panel->showQuestion(question_->shownText(engine_.strings()), typed_);
}

void GrownUpGate::digit(int value) {
  if (!showing() || !question_ || value < 0 || value > 9) return;
  if (static_cast<int>(typed_.size()) >= kMaxDigits) return;
  if (typed_ == "0") typed_.clear();  // no leading zeros: "07" reads as 7
  typed_ += static_cast<char>('0' + value);
  if (GrownUpGatePanel* panel = panel_.get()) panel->showTyped(typed_);
}

void GrownUpGate::erase() {
  if (!showing() || !question_ || typed_.empty()) return;
  typed_.pop_back();
  if (GrownUpGatePanel* panel = panel_.get()) panel->showTyped(typed_);
}

// An empty answer is a wrong one: pressing OK at random must cost a pause like any guess.
void GrownUpGate::submit() {
  if (!showing() || !question_) return;
  const int answer = typed_.empty() ? -1 : std::stoi(typed_);
  const bool right = answer == question_->sum();
  engine_.trace().event("gate answer " + std::to_string(answer) + (right ? " right" : " wrong"));
  if (!right) {
    showWrongAnswer();
    return;
  }
  std::function<void()> onRight = std::move(onRight_);
  close();
  if (onRight) onRight();
}

// A gate that only vanished would look broken to the grown-up who mistyped: the card shakes its
// "no" and the number goes, and only then does the gate close. The pause starts at once.
void GrownUpGate::showWrongAnswer() {
  question_.reset();
  typed_.clear();
  onRight_ = nullptr;
  pauseEnds_ = now() + kPauseSeconds;
  shakeEnds_ = now() + kShakeSeconds;
  if (GrownUpGatePanel* panel = panel_.get()) panel->showWrong();
}

void GrownUpGate::cancel() {
  if (!showing() || shaking()) return;
  engine_.trace().event("gate closed");
  close();
}

void GrownUpGate::close() {
  question_.reset();
  typed_.clear();
  onRight_ = nullptr;
  shakeEnds_ = -1;
  telling_ = false;
  if (GrownUpGatePanel* panel = panel_.get()) engine_.destroy(panel->gameObject());
  panel_.reset();
}

// The back key closes the gate as it closes a dialog on a phone, and goes no further. A gate
// opened during the pause asks its question as soon as the pause is over.
void GrownUpGate::onFrame() {
  if (!showing() || engine_.suspended()) return;
  if (shakeEnds_ >= 0) {
    if (!shaking()) {
      close();
      return;
    }
    if (GrownUpGatePanel* panel = panel_.get())
      panel->shakeAt(kShakeSeconds - (shakeEnds_ - now()));
  }
  InputState& input = engine_.input();
  if (input.backPressedThisFrame) {
    input.backPressedThisFrame = false;
    cancel();
    return;
  }
  if (!question_ && !waiting() && !shaking() && !telling_) showQuestion();
}

}  // namespace fz
