#include "platform/rating/GrownUpGate.h"

#include "platform/core/Engine.h"
#include "platform/rating/GrownUpGatePanel.h"

namespace fz {

GrownUpGate::GrownUpGate(Engine& engine) : engine_(engine) {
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

void GrownUpGate::ask(std::function<void()> onRight) {
  onRight_ = std::move(onRight);
  if (showing()) return;
  panel_ = &GrownUpGatePanel::create(engine_);
  if (waiting()) {
    engine_.trace().event("gate wait");
    panel_->showWaiting();
  } else {
    showQuestion();
  }
}

void GrownUpGate::askThenOpen(const std::string& url) {
  Engine* engine = &engine_;
  ask([engine, url] { engine->device().openURL(url); });
}

void GrownUpGate::askThenQuit() {
  Engine* engine = &engine_;
  ask([engine] { engine->device().quit(); });
}

void GrownUpGate::showQuestion() {
  if (!seeded_) {
    // Seeded at the first question rather than at start-up, so that --seed, set after the
    // engine was made, still counts.
    random_.seed(engine_.seed());
    seeded_ = true;
  }
  question_ = GrownUpQuestion::make(random_);
  typed_.clear();
  engine_.trace().event("gate ask " + Trace::quote(question_->text()));
  if (GrownUpGatePanel* panel = panel_.get()) panel->showQuestion(question_->text(), typed_);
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
  std::function<void()> onRight = std::move(onRight_);
  close();
  if (!right) {
    pauseEnds_ = now() + kPauseSeconds;
    return;
  }
  if (onRight) onRight();
}

void GrownUpGate::cancel() {
  if (!showing()) return;
  engine_.trace().event("gate closed");
  close();
}

void GrownUpGate::close() {
  question_.reset();
  typed_.clear();
  onRight_ = nullptr;
  if (GrownUpGatePanel* panel = panel_.get()) engine_.destroy(panel->gameObject());
  panel_.reset();
}

// The back key closes the gate as it closes a dialog on a phone, and goes no further. A gate
// opened during the pause asks its question as soon as the pause is over.
void GrownUpGate::onFrame() {
  if (!showing() || engine_.suspended()) return;
  InputState& input = engine_.input();
  if (input.backPressedThisFrame) {
    input.backPressedThisFrame = false;
    cancel();
    return;
  }
  if (!question_ && !waiting()) showQuestion();
}

}  // namespace fz
