#include "flow/Selection.h"

#include <string>

#include "ads/MobAdsNetwork.h"
#include "audio/AudioManager.h"
#include "flow/LoadingScene.h"
#include "flow/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/nodes/Button.h"
#include "platform/rating/RatingPrompt.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"

namespace fizzy {

namespace {
constexpr int kPanels = 6;
constexpr int kLastPanel = 5;
constexpr float kWaitingX = 15.0f;  // where a panel waits beside the view
constexpr float kSlideSeconds = 0.5f;
}  // namespace

FZ_REGISTER(Selection) {
  t.field("Scenes", &Selection::Scenes)
      .field("Kholo", &Selection::Kholo)
      .field("next", &Selection::next)
      .field("previous", &Selection::previous)
      .method("Movenext", &Selection::Movenext)
      .method("BaloonInfiltrate", &Selection::BaloonInfiltrate)
      .method("RainbowTube", &Selection::RainbowTube)
      .method("LemonBattery", &Selection::LemonBattery)
      .method("RcBoat", &Selection::RcBoat)
      .method("Volcano", &Selection::Volcano)
      .method("WalkingWater", &Selection::WalkingWater)
      .check([](const Selection& s, std::vector<std::string>& problems) {
        if (s.Scenes.size() != kPanels)
          problems.push_back("the carousel needs six panels in Scenes, not " +
                             std::to_string(s.Scenes.size()));
      });
}

void Selection::Start() {
  if (auto* ads = MobAdsNetwork::instance.get()) ads->HideCustomBanner();
  engine().service<fz::RatingPrompt>().showIfConditionsMet();
  if (Scenes.empty()) return;
  // The scene sets both arrows out of use; `next` comes into use once panel 0 has arrived, so
  // that no slide starts while panel 0 is still on its way in (two moves would pull it apart).
  fz::Handle<Selection> self(this);
  fz::moveTo(Scenes[0], {0, 0, 0}, 1.0f)
      .onComplete([self] {
        if (Selection* selection = self.get())
          if (auto* arrow = selection->next.get()) arrow->interactable = true;
      })
      .play();
}

void Selection::Movenext(bool moveNext) {
  const int panels = static_cast<int>(Scenes.size());
  if ((moveNext && counter + 1 >= panels) || (!moveNext && counter - 1 < 0)) {
    logCounter();
    return;
  }
  const int step = moveNext ? 1 : -1;
  const float leaveTo = moveNext ? -kWaitingX : kWaitingX;
  playSound("selection");
  setArrowsInteractable(false);
  fz::moveTo(Scenes[counter], {leaveTo, 0, 0}, kSlideSeconds).ease(fz::Ease::Linear).play();
  fz::Handle<Selection> self(this);
  fz::moveTo(Scenes[counter + step], {0, 0, 0}, kSlideSeconds)
      .ease(fz::Ease::Linear)
      .onComplete([self, moveNext] {
        Selection* selection = self.get();
        if (!selection) return;
        selection->setArrowsInteractable(true);
        // The arrow towards the end just reached goes out of use (the last panel is number 5).
        auto& towardsEnd = moveNext ? selection->next : selection->previous;
        const int end = moveNext ? kLastPanel : 0;
        if (auto* arrow = towardsEnd.get()) arrow->interactable = selection->counter != end;
      })
      .play();
  counter += step;  // at once: the slide is under way
  logCounter();
}

void Selection::setArrowsInteractable(bool interactable) {
  if (auto* arrow = next.get()) arrow->interactable = interactable;
  if (auto* arrow = previous.get()) arrow->interactable = interactable;
}

void Selection::logCounter() {
  engine().log().info(std::to_string(counter));
}

void Selection::playExperiment(int scene) {
  playSound("Clicked");
  LoadingScene::goTo(engine(), scene);
}

void Selection::BaloonInfiltrate() {
  playExperiment(scenes::kBalloon);
}
void Selection::RainbowTube() {
  playExperiment(scenes::kRainbow);
}
void Selection::LemonBattery() {
  playExperiment(scenes::kLemon);
}
void Selection::RcBoat() {
  playExperiment(scenes::kRcBoat);
}
void Selection::Volcano() {
  playExperiment(scenes::kVolcano);
}
void Selection::WalkingWater() {
  playExperiment(scenes::kWalkingWater);
}

}  // namespace fizzy
