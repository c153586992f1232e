#include "platform/rating/RatingPanel.h"

#include "platform/core/Engine.h"
#include "platform/nodes/AdCanvas.h"
#include "platform/nodes/Button.h"
#include "platform/nodes/Image.h"
#include "platform/rating/RatingPrompt.h"
#include "platform/scene/ComponentRegistry.h"

namespace fz {

FZ_REGISTER(RatingPanel) {
  t.method("RateNow", &RatingPanel::RateNow)
      .method("Later", &RatingPanel::Later)
      .method("NoThanks", &RatingPanel::NoThanks);
}

// The pop-up is built like the SDK's own pictures: a canvas of its own in the persistent scene.
RatingPanel& RatingPanel::create(Engine& engine, const std::string& title) {
  GameObject& root = AdCanvas::create(engine, "Rating prompt", kSortingOrder);
  auto& panel = root.addComponent<RatingPanel>();
  panel.build(title);
  return panel;
}

void RatingPanel::build(const std::string& title) {
  GameObject& root = gameObject();
  // The dimmed screen: a button with nothing bound, so that a press anywhere off the card
  // lands here and not on the scene.
  GameObject& backdrop =
      AdCanvas::addImage(root, "Rating backdrop", "rating-backdrop.svg", {1920, 1080}, {0, 0})
          .gameObject();
  backdrop.addComponent<Button>().pressedColor = Color::white();
  AdCanvas::addImage(root, "Rating card", "rating-card.svg", {1200, 760}, {0, 0});

  GameObject& ask = addPage("Rating ask");
  AdCanvas::addText(ask, "Title", title, 80, {1100, 120}, {0, 305});
  AdCanvas::addImage(ask, "Stars", "rating-stars.svg", {560, 110}, {0, 110});
  addButton(ask, "Rate now", "rating.rate-now", "rating-button-rate.svg", {640, 150}, {0, -60}, 72,
            "RateNow");
  // The two small buttons take presses a little beyond their pictures, over a fingertip.
  addButton(ask, "Later", "rating.later", "rating-button.svg", {460, 130}, {-270, -250}, 60,
            "Later")
      .size = {460, 150};
  addButton(ask, "No thanks", "rating.no-thanks", "rating-button.svg", {460, 130}, {270, -250}, 60,
            "NoThanks")
      .size = {460, 150};
}

GameObject& RatingPanel::addPage(const std::string& name) {
  return gameObject().scene().createObject(name, &transform());
}

Button& RatingPanel::addButton(GameObject& parent, const std::string& name,
                               const std::string& labelKey, const std::string& svg, Vec2 size,
                               Vec2 position, float fontSize, const char* method) {
  Button& button = AdCanvas::addButton(parent, name, svg, size, position, *this, method);
  AdCanvas::addText(button.gameObject(), "Label", engine().strings().text(labelKey), fontSize,
                    {size.x - 30, size.y - 20}, {0, 0});
  return button;
}

void RatingPanel::RateNow() {
  engine().service<RatingPrompt>().rateNow();
}
void RatingPanel::Later() {
  engine().service<RatingPrompt>().later();
}
void RatingPanel::NoThanks() {
  engine().service<RatingPrompt>().noThanks();
}

}  // namespace fz
