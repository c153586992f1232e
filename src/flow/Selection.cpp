#include "flow/Selection.h"

#include <string>

#include "ads/MobAdsNetwork.h"
#include "audio/AudioManager.h"
#include "flow/ExperimentCatalogue.h"
#include "flow/LoadingScene.h"
#include "platform/core/Engine.h"
#include "platform/nodes/Button.h"
#include "platform/rating/RatingPrompt.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"

namespace fizzy {

namespace {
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
      .method("PlayExperiment", &Selection::PlayExperiment);
}

namespace {
// The carousel's methods that each play one experiment, by its catalogue id.
struct CardMethod {
  const char* method;
  const char* experiment;
};
constexpr CardMethod kCardMethods[] = {
    {"BaloonInfiltrate", "balloon"}, {"RainbowTube", "rainbow"}, {"LemonBattery", "lemon battery"},
    {"RcBoat", "RC boat"},           {"Volcano", "volcano"},     {"WalkingWater", "walking water"},
};
}  // namespace

std::string Selection::experimentOfMethod(const std::string& method) {
  for (const CardMethod& m : kCardMethods)
    if (method == m.method) return m.experiment;
  return {};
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
        // The arrow towards the end just reached goes out of use. The last panel is the
        // catalogue's last experiment's (number 5 of six), so that a card added with a row
        // can be reached.
        auto& towardsEnd = moveNext ? selection->next : selection->previous;
        const int end = moveNext ? static_cast<int>(selection->Scenes.size()) - 1 : 0;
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

void Selection::playCatalogued(const std::string& id) {
  if (const auto* experiment = engine().service<ExperimentCatalogue>().byId(id))
    playExperiment(experiment->scene);
  else  // the content check refuses a carousel whose cards the catalogue does not know
    engine().log().error("The carousel's " + id + " is not in " + ExperimentCatalogue::kFile);
}

void Selection::PlayExperiment(int scene) {
  if (engine().service<ExperimentCatalogue>().isExperiment(scene))
    playExperiment(scene);
  else
    engine().log().error("Scene " + std::to_string(scene) + " is no experiment of " +
                         ExperimentCatalogue::kFile);
}

void Selection::BaloonInfiltrate() {
  playCatalogued(experimentOfMethod("BaloonInfiltrate"));
}
void Selection::RainbowTube() {
  playCatalogued(experimentOfMethod("RainbowTube"));
}
void Selection::LemonBattery() {
  playCatalogued(experimentOfMethod("LemonBattery"));
}
void Selection::RcBoat() {
  playCatalogued(experimentOfMethod("RcBoat"));
}
void Selection::Volcano() {
  playCatalogued(experimentOfMethod("Volcano"));
}
void Selection::WalkingWater() {
  playCatalogued(experimentOfMethod("WalkingWater"));
}

}  // namespace fizzy
