#include "flow/SettingController.h"

#include <string>

#include "audio/AudioManager.h"
#include "flow/LoadingScene.h"
#include "flow/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/rating/GrownUpGate.h"
#include "platform/rating/StorePage.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/systems/AudioSystem.h"

namespace fizzy {

bool SettingController::isActivePanel = false;

FZ_STATIC_RESET(SettingController) {
  SettingController::isActivePanel = false;
}

FZ_REGISTER(SettingController) {
  t.field("settingPanel", &SettingController::settingPanel)
      .field("privecyPanel", &SettingController::privecyPanel)
      .field("exitPanel", &SettingController::exitPanel)
      .field("parentsCorner", &SettingController::parentsCorner)
      .field("musicBtn", &SettingController::musicBtn)
      .field("soundBtn", &SettingController::soundBtn)
      .field("on", &SettingController::on)
      .field("off", &SettingController::off)
      .field("voiceBtn", &SettingController::voiceBtn)
      .field("activeLoopSound", &SettingController::activeLoopSound)
      .method("SettingBtnClicked", &SettingController::SettingBtnClicked)
      .method("ClosePanels", &SettingController::ClosePanels)
      .method("SoundMusicBtnClicked", &SettingController::SoundMusicBtnClicked)
      .method("PlayBtnClicked", &SettingController::PlayBtnClicked)
      .method("LoadScene", &SettingController::LoadScene)
      .method("Home", &SettingController::Home)
      .method("RateBtnClicked", &SettingController::RateBtnClicked)
      .method("PolicyBtnClicked", &SettingController::PolicyBtnClicked)
      .method("ExitBtnClicked", &SettingController::ExitBtnClicked)
      .method("ExitYesBtn", &SettingController::ExitYesBtn)
      .method("ExitNoBtn", &SettingController::ExitNoBtn)
      .method("ParentsBtnClicked", &SettingController::ParentsBtnClicked)
      .method("ActiveLoopSound", &SettingController::ActiveLoopSound)
      .method("ResumeLoopSound", &SettingController::ResumeLoopSound);
}

namespace {
// The registry entry a voice belongs to, for the trace.
std::string registryName(const fz::AudioSource& voice) {
  if (const AudioManager* registry = AudioManager::instance.get())
    for (const Sound& sound : registry->sounds)
      if (sound.source.get() == &voice) return sound.name;
  return voice.clip.file;
}
}  // namespace

void SettingController::Start() {
  engine().device().sleepTimeout = fz::Device::kSleepNever;
  engine().device().multiTouchEnabled = false;
  switches().showFromRegistry();
}

// A child who comes back to the game (it was hidden, minimised or held upright) finds it paused,
// not run on without them. The back key resumes a paused game, unless the privacy notice or the
// grown-ups' corner is open over the panel (each has its own way out). The flag alone decides, so a
// scene left through Home or Play while paused only has the flag cleared by the next scene's first
// back key.
void SettingController::Update() {
  if (engine().input().returnedThisFrame && !panelShown()) SettingBtnClicked();
  if (!engine().input().backPressedThisFrame || !isActivePanel) return;
  const fz::GameObject* privacy = privecyPanel.get();
  if (privacy && privacy->activeInHierarchy()) return;
  const ParentsCorner* corner = parentsCorner.get();
  if (corner && corner->shown()) return;
  ClosePanels();
}

bool SettingController::panelShown() const {
  const fz::GameObject* panel = settingPanel.get();
  return panel && panel->activeInHierarchy();
}

// Items leave the pointer alone exactly while the panel is shown: it holds the engine's input,
// and its own buttons go on taking presses. The panel always opens without its exit question.
void SettingController::showPanel(bool shown) {
  if (fz::GameObject* question = exitPanel.get()) question->setActive(false);
  if (fz::GameObject* panel = settingPanel.get()) panel->setActive(shown);
  engine().input().held = panelShown();
}

// The only writer of the time scale and the listener volume: both 0 while paused, else 1.
void SettingController::setRunning(bool running) {
  const float value = running ? 1.0f : 0.0f;
  engine().service<fz::AudioSystem>().setListenerVolume(value);
  engine().time().timeScale = value;
}

// Silenced first, so that the click of the pause button itself is not heard.
void SettingController::SettingBtnClicked() {
  setRunning(false);
  isActivePanel = true;
  showPanel(true);
  playSound("Clicked");
}

void SettingController::ClosePanels() {
  playSound("Clicked");
  setRunning(true);
  isActivePanel = false;
  showPanel(false);
}

// The music switch is heard only when the panel closes: the listener volume is 0 while it is
// open.
void SettingController::SoundMusicBtnClicked(int ind) {
  playSound("Play");
  switches().press(ind, SoundSwitches::OnMute::StopSounding);
}

// The scene is left with the game running again, so that the loading bar fills (it runs on
// scaled time) and the next scene is heard. The open flag stays as it is.
void SettingController::PlayBtnClicked() {
  playSound("play");
  setRunning(true);
  LoadScene();
}

void SettingController::LoadScene() {
  LoadingScene::goTo(engine(), scenes::kSelection);
}

void SettingController::Home() {
  setRunning(true);
  playSound("Clicked");
  LoadingScene::goTo(engine(), scenes::kMainMenu);
}

// The store page leaves the game: only a grown-up's right answer opens it. The gate keeps its
// own time, so it works over the paused game.
void SettingController::RateBtnClicked() {
  playSound("Clicked");
  engine().service<fz::GrownUpGate>().askThenOpen(fz::storePage(engine().device()));
}

void SettingController::PolicyBtnClicked() {
  playSound("Clicked");
  if (fz::GameObject* privacy = privecyPanel.get()) privacy->setActive(true);
}

void SettingController::ExitBtnClicked() {
  playSound("Clicked");
  if (fz::GameObject* question = exitPanel.get()) question->setActive(true);
}

// Quitting leaves the game: only a grown-up's right answer does it. The gate keeps its own
// time, so it works over the paused game; its close button and the back key leave the question
// open.
void SettingController::ExitYesBtn() {
  playSound("Clicked");
  engine().service<fz::GrownUpGate>().askThenQuit();
}

void SettingController::ExitNoBtn() {
  playSound("Clicked");
  engine().time().timeScale = 1.0f;
  ClosePanels();
}

// The grown-ups' corner can forget everything: only a grown-up's right answer opens it, over the
// paused game. Forgetting starts the game over at the main menu, running and with no panel open.
void SettingController::ParentsBtnClicked() {
  const fz::Handle<SettingController> pause = this;
  ParentsCorner::askThenOpen(engine(), parentsCorner,
                             {privecyPanel, musicBtn, soundBtn, on, off,
                              [pause] {
                                isActivePanel = false;
                                if (SettingController* shown = pause.get()) shown->setRunning(true);
                              },
                              voiceBtn});
}

// Captures the looping voices that are sounding and that stopping everything but the music
// silences, then stops them. Silent loops are not captured: restarting one later would start
// a pour or a fizz that no step is left to stop. The music goes on and is not captured either,
// so resuming never restarts it from its beginning or against the music switch.
void SettingController::ActiveLoopSound() {
  AudioManager* registry = AudioManager::instance.get();
  if (!registry) return;
  for (size_t i = 1; i < registry->sounds.size(); ++i) {
    const Sound& sound = registry->sounds[i];
    const fz::AudioSource* voice = sound.source.get();
    if (sound.loop && voice && voice->isPlaying()) activeLoopSound.push_back(sound.source);
  }
  registry->KillAllSounds();
}

// Restarts every captured voice from its beginning, in capture order, once per capture: the
// list is emptied, so a voice that has been stopped for good since is never brought back.
void SettingController::ResumeLoopSound() {
  for (const auto& handle : activeLoopSound) {
    fz::AudioSource* voice = handle.get();
    if (!voice) continue;
    voice->Play();
    engine().trace().event("sound play " + fz::Trace::quote(registryName(*voice)));
  }
  activeLoopSound.clear();
}

}  // namespace fizzy
