#include "flow/Selection.h"

#include <algorithm>
#include <string>

#include "ads/MobAdsNetwork.h"
#include "audio/AudioManager.h"
#include "flow/ExperimentCatalogue.h"
#include "flow/LoadingScene.h"
#include "flow/LockBadge.h"
#include "flow/Progress.h"
#include "platform/core/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Button.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/rating/RatingPrompt.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tween.h"

namespace fizzy {

namespace {
constexpr float kWaitingX = 15.0f;  // where a panel waits beside the view
constexpr float kSlideSeconds = 0.5f;
}  // namespace

int Selection::progressShown = Selection::kNotShownYet;

FZ_STATIC_RESET(Selection) {
  Selection::progressShown = Selection::kNotShownYet;
}

FZ_REGISTER(Selection) {
  t.field("Scenes", &Selection::Scenes)
      .field("Kholo", &Selection::Kholo)
      .field("next", &Selection::next)
      .field("previous", &Selection::previous)
      .field("openBurst", &Selection::openBurst)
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
  const int newlyOpened = newlyOpenedPanel();
  if (LockBadge* badge = badgeOn(newlyOpened)) badge->keepShut();
  // The scene sets both arrows out of use; they come into use once panel 0 has arrived (and the
  // carousel has gone on to a newly opened card), so that no slide starts while panel 0 is still
  // on its way in (two moves would pull it apart).
  fz::Handle<Selection> self(this);
  fz::moveTo(Scenes[0], {0, 0, 0}, 1.0f)
      .onComplete([self, newlyOpened] {
        if (Selection* selection = self.get()) selection->arrive(newlyOpened);
      })
      .play();
}

// The panel of the card furthest along among those opened since the last visit; -1 when none
// was, and on the first visit of the run.
int Selection::newlyOpenedPanel() {
  const int value = progress::read(engine().prefs());
  const int shown = progressShown;
  progressShown = std::max(progressShown, value);
  if (shown == kNotShownYet) return -1;
  const auto& rows = engine().service<ExperimentCatalogue>().inUnlockOrder();
  const int panels = static_cast<int>(std::min(rows.size(), Scenes.size()));
  int newest = -1;
  for (int k = 1; k < panels; ++k)  // panel 0 is in view anyway
    if (rows[k].gate > shown && rows[k].gate <= value) newest = k;
  return newest;
}

void Selection::arrive(int newlyOpened) {
  if (newlyOpened > 0) {
    slideTo(newlyOpened, true);
    return;
  }
  if (auto* arrow = next.get()) arrow->interactable = true;
}

void Selection::Movenext(bool moveNext) {
  const int panels = static_cast<int>(Scenes.size());
  if ((moveNext && counter + 1 >= panels) || (!moveNext && counter - 1 < 0)) {
    logCounter();
    return;
  }
  slideTo(counter + (moveNext ? 1 : -1), false);
}

// The panel in view leaves to one side while `panel` comes in from the other. Panels passed
// over wait on the side they would have left by, so that the arrows bring each one back from
// where it went.
void Selection::slideTo(int panel, bool celebrate) {
  const bool forward = panel > counter;
  const float leaveTo = forward ? -kWaitingX : kWaitingX;
  playSound("selection");
  setArrowsInteractable(false);
  for (int between = std::min(counter, panel) + 1; between < std::max(counter, panel); ++between)
    if (fz::GameObject* passed = Scenes[between].get())
      passed->transform().setPosition({leaveTo, 0, 0});
  fz::moveTo(Scenes[counter], {leaveTo, 0, 0}, kSlideSeconds).ease(fz::Ease::Linear).play();
  fz::Handle<Selection> self(this);
  fz::moveTo(Scenes[panel], {0, 0, 0}, kSlideSeconds)
      .ease(fz::Ease::Linear)
      .onComplete([self, forward, celebrate] {
        if (Selection* selection = self.get()) selection->slideEnded(forward, celebrate);
      })
      .play();
  counter = panel;  // at once: the slide is under way
  logCounter();
}

void Selection::slideEnded(bool forward, bool celebrate) {
  setArrowsInteractable(true);
  // The arrow towards the end just reached goes out of use. The last panel is the catalogue's
  // last experiment's (number 5 of six), so that a card added with a row can be reached.
  auto& towardsEnd = forward ? next : previous;
  const int end = forward ? static_cast<int>(Scenes.size()) - 1 : 0;
  if (auto* arrow = towardsEnd.get()) arrow->interactable = counter != end;
  if (!celebrate) return;
  if (LockBadge* badge = badgeOn(counter)) badge->openWithCelebration(openBurst.get());
}

LockBadge* Selection::badgeOn(int panel) const {
  if (panel < 0 || panel >= static_cast<int>(Scenes.size())) return nullptr;
  const fz::GameObject* shown = Scenes[panel].get();
  return shown ? shown->getComponentInChildren<LockBadge>() : nullptr;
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
