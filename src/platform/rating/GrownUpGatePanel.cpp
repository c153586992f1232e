/*
 * Builds the gate's card from canvas images, texts and buttons, and shows on it what GrownUpGate
 * decides. A press runs a registered method, which passes it to the gate service; the gate changes
 * its own state and calls back a show method. The panel itself keeps no question or answer to
 * judge, only handles to its parts and the card's present offset. build has to come before the
 * show methods, as it sets the handles they write through.
 */
#include "platform/rating/GrownUpGatePanel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/nodes/AdCanvas.h"
#include "platform/nodes/Button.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/Text.h"
#include "platform/rating/GrownUpGate.h"
#include "platform/scene/ComponentRegistry.h"

namespace fz {

// build hands these names to its buttons as plain strings, so a name changed here must change
// there too.
FZ_REGISTER(GrownUpGatePanel) {
  t.method("Key", &GrownUpGatePanel::Key)
      .method("Erase", &GrownUpGatePanel::Erase)
      .method("Enter", &GrownUpGatePanel::Enter)
      .method("Close", &GrownUpGatePanel::Close);
}

namespace {
constexpr Vec2 kKeySize{170, 150};
constexpr Vec2 kFingertip{150, 150};  // design pixels: the least a finger presses
constexpr float kPadLeft = 150, kPadStepX = 190;
constexpr float kPadTop = 215, kPadStepY = 165;
constexpr float kShakeWidth = 36, kShakesPerSecond = 6;

// Rows count downwards from the top, so y falls as the row grows.
Vec2 keyPosition(int row, int column) {
  return {kPadLeft + kPadStepX * column, kPadTop - kPadStepY * row};
}
}  // namespace

// build comes after the component is attached, because it hangs every part from the panel's own
// object.
GrownUpGatePanel& GrownUpGatePanel::create(Engine& engine) {
  GameObject& root = AdCanvas::create(engine, "Grown-up gate", kSortingOrder);
  auto& panel = root.addComponent<GrownUpGatePanel>();
  panel.build();
  return panel;
}

void GrownUpGatePanel::build() {
  GameObject& root = gameObject();
  // A button with nothing bound: a press off the card lands here and not on the scene.
  GameObject& backdrop =
      AdCanvas::addImage(root, "Gate backdrop", "rating-backdrop.svg", {1920, 1080}, {0, 0})
          .gameObject();
  backdrop.addComponent<Button>().pressedColor = Color::white();
  backdrop_ = &backdrop;
  AdCanvas::addImage(root, "Gate card", "gate-card.svg", {1400, 860}, {0, 0});
  // The cross is drawn small in the card's corner; a finger hits it over a fingertip.
  addButton(root, "Gate close", "gate-close.svg", {120, 120}, {640, 370}, "Close").size =
      kFingertip;

  ask_ = &AdCanvas::addText(root, "Ask", engine().strings().text("gate.ask"), 64, {640, 130},
                            {-330, 285});
  question_ = &AdCanvas::addText(root, "Question", "", 72, {660, 260}, {-330, 130});
  GameObject& box =
      AdCanvas::addImage(root, "Answer box", "gate-answer.svg", {420, 170}, {-330, -120})
          .gameObject();
  answerBox_ = &box;
  answer_ = &AdCanvas::addText(box, "Answer", "", 110, {380, 140}, {0, 0});
  // Where the pad stands, the address that did not open (empty until then).
  address_ = &AdCanvas::addText(root, "Address", "", 38, {560, 420}, {340, -30});

  // The keys have a parent of their own so that they can be disabled or hidden together; the cross
  // hangs from the root and stays usable.
  GameObject& pad = gameObject().scene().createObject("Gate pad", &transform());
  pad_ = &pad;
  for (int digit = 1; digit <= 9; ++digit) {
    // Digit 6 gives row 5 / 3 = 1 and column 5 % 3 = 2, so its key stands at x = 150 + 190 * 2 =
    // 530, y = 215 - 165 = 50.
    Button& key = addButton(pad, "Key " + std::to_string(digit), "gate-key.svg", kKeySize,
                            keyPosition((digit - 1) / 3, (digit - 1) % 3), "Key", digit);
    AdCanvas::addText(key.gameObject(), "Label", std::to_string(digit), 96, {150, 130}, {0, 0});
  }
  addButton(pad, "Erase", "gate-key-erase.svg", kKeySize, keyPosition(3, 0), "Erase");
  Button& zero = addButton(pad, "Key 0", "gate-key.svg", kKeySize, keyPosition(3, 1), "Key", 0);
  AdCanvas::addText(zero.gameObject(), "Label", "0", 96, {150, 130}, {0, 0});
  addButton(pad, "Enter", "gate-key-enter.svg", kKeySize, keyPosition(3, 2), "Enter");
}

Button& GrownUpGatePanel::addButton(GameObject& parent, const std::string& name,
                                    const std::string& svg, Vec2 size, Vec2 position,
                                    const char* method, int argument) {
  return AdCanvas::addButton(parent, name, svg, size, position, *this, method, argument);
}

// Covers Erase and Enter as well as the digits.
void GrownUpGatePanel::setPadInUse(bool inUse) {
  if (GameObject* pad = pad_.get())
    for (Button* key : pad->getComponentsInChildren<Button>(true)) key->interactable = inUse;
}

void GrownUpGatePanel::showQuestion(const std::string& question, const std::string& typed) {
  if (Text* text = question_.get()) text->text = question;
  showTyped(typed);
  // The same panel may have been showing the wait, which disabled the keys.
  setPadInUse(true);
}

void GrownUpGatePanel::showTyped(const std::string& typed) {
  if (Text* text = answer_.get()) text->text = typed;
}

void GrownUpGatePanel::showWaiting() {
  if (Text* text = question_.get()) text->text = engine().strings().text("gate.wait");
  showTyped("");
  setPadInUse(false);
}

// The question's text stays on the card during the shake; only the typed number goes.
void GrownUpGatePanel::showWrong() {
  showTyped("");
  setPadInUse(false);
}

namespace {
// An address in lines a card can hold: the host, the path, the query.
std::string addressInLines(const std::string& url) {
  std::string lines = url;
  const size_t scheme = lines.find("://");
  // The search starts after "://", or its slashes would be taken for the start of the path.
  const size_t path = lines.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  const size_t query = lines.find('?');
  if (query != std::string::npos) lines.insert(query, "\n");
  // A slash behind the "?" belongs to the query and gets no break; without a query, npos is larger
  // than any index and the test still holds.
  if (path != std::string::npos && path < query) lines.insert(path, "\n");
  return lines;
}
}  // namespace

// Nothing here is undone later: the gate makes a fresh panel for this message and closes it before
// asking again.
void GrownUpGatePanel::showUnopened(const std::string& url) {
  if (Text* text = ask_.get()) {
    text->text = engine().strings().text("gate.unopened");
    text->fontSize = 50;
  }
  if (Text* text = question_.get()) {
    text->text = engine().strings().text("gate.type-address");
    text->fontSize = 54;
  }
  if (Text* text = address_.get()) text->text = addressInLines(url);
  if (GameObject* box = answerBox_.get()) box->setActive(false);
  if (GameObject* pad = pad_.get()) pad->setActive(false);
}

void GrownUpGatePanel::shakeAt(double seconds) {
  // The swing shrinks evenly to nothing over the shake. At 0.125 s the sine is -1 and fade about
  // 0.79, which puts the card at about -28.5.
  const double fade = std::max(0.0, 1.0 - seconds / GrownUpGate::kShakeSeconds);
  const double swing = std::sin(2 * std::numbers::pi * kShakesPerSecond * seconds);
  moveCard(static_cast<float>(kShakeWidth * fade * swing));
}

// Everything but the dimmed screen moves: the card, its texts, its pad and its cross.
void GrownUpGatePanel::moveCard(float offsetX) {
  // Children keep their own places, so only the change since the last call is added: going from 10
  // to -4 moves each by -14.
  const float step = offsetX - cardOffset_;
  cardOffset_ = offsetX;
  const GameObject* backdrop = backdrop_.get();
  // Direct children are enough, as keys and labels move with their parents.
  for (Transform* child : transform().children()) {
    if (backdrop && &child->gameObject() == backdrop) continue;
    Vec3 at = child->localPosition();
    at.x += step;
    child->setLocalPosition(at);
  }
}

// The gate drops the digit when no question is open or the number is already full.
void GrownUpGatePanel::Key(int digit) {
  engine().service<GrownUpGate>().digit(digit);
}
void GrownUpGatePanel::Erase() {
  engine().service<GrownUpGate>().erase();
}
void GrownUpGatePanel::Enter() {
  engine().service<GrownUpGate>().submit();
}
// The gate ignores this while the card shakes, so the cross cannot cut the shake short.
void GrownUpGatePanel::Close() {
  engine().service<GrownUpGate>().cancel();
}

}  // namespace fz
