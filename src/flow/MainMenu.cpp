#include "flow/MainMenu.h"

#include "ads/MobAdsNetwork.h"
#include "audio/AudioManager.h"
#include "flow/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Transform.h"
#include "platform/rating/GrownUpGate.h"
#include "platform/rating/StorePage.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"

namespace fizzy {

bool MainMenu::isActivePanel = false;

FZ_STATIC_RESET(MainMenu) {
  MainMenu::isActivePanel = false;
}

FZ_REGISTER(MainMenu) {
  t.field("exitPanel", &MainMenu::exitPanel)
      .field("settingPanel", &MainMenu::settingPanel)
      .field("privecyPanel", &MainMenu::privecyPanel)
      .field("parentsCorner", &MainMenu::parentsCorner)
      .field("musicBtn", &MainMenu::musicBtn)
      .field("soundBtn", &MainMenu::soundBtn)
      .field("on", &MainMenu::on)
      .field("off", &MainMenu::off)
      .method("PlayBtnClicked", &MainMenu::PlayBtnClicked)
      .method("LoadScene", &MainMenu::LoadScene)
      .method("SettingBtnClicked", &MainMenu::SettingBtnClicked)
      .method("SoundMusicBtnClicked", &MainMenu::SoundMusicBtnClicked)
      .method("ClosePanels", &MainMenu::ClosePanels)
      .method("ExitYesBtn", &MainMenu::ExitYesBtn)
      .method("ExitNoBtn", &MainMenu::ExitNoBtn)
      .method("RateBtnClicked", &MainMenu::RateBtnClicked)
      .method("PolicyBtnClicked", &MainMenu::PolicyBtnClicked)
      .method("ParentsBtnClicked", &MainMenu::ParentsBtnClicked);
}

namespace {
constexpr float kUnfoldSeconds = 0.5f;
}  // namespace

void MainMenu::Start() {
  engine().device().sleepTimeout = fz::Device::kSleepNever;
  engine().device().multiTouchEnabled = false;
  playSound("boil");
  if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) ads->InitializeAds();
  switches().showFromRegistry();
}

// The back key asks before leaving the game, or closes the open panel. The privacy notice has
// its own way out and keeps the key from the menu while it is open; so does the grown-ups' corner.
void MainMenu::Update() {
  if (!engine().input().backPressedThisFrame || privacyNoticeOpen() || parentsCornerOpen()) return;
  if (isActivePanel)
    ClosePanels();
  else
    openPanel(exitPanel);
}

bool MainMenu::privacyNoticeOpen() const {
  const fz::GameObject* notice = privecyPanel.get();
  return notice && notice->activeInHierarchy();
}

bool MainMenu::parentsCornerOpen() const {
  const ParentsCorner* corner = parentsCorner.get();
  return corner && corner->shown();
}

// The body starts folded flat (its z scale stays 0 as well) and unfolds upwards and downwards.
void MainMenu::openPanel(const fz::Handle<fz::GameObject>& panel) {
  isActivePanel = true;
  if (fz::GameObject* shown = panel.get()) {
    const auto& children = shown->transform().children();
    fz::Transform* body = children.empty() ? nullptr : children.front();
    if (body) {
      fz::killTweens(body->gameObject());  // an unfold cut short by a quick close
      body->setLocalScale({1, 0, 0});
    }
    shown->setActive(true);
    if (body) fz::scaleY(*body, 1.0f, kUnfoldSeconds).ease(fz::Ease::InOutBack).play();
  }
  playSound("Clicked");
}

void MainMenu::PlayBtnClicked() {
  playSound("Clicked");
  LoadScene();
}

// Straight to the carousel: the menu is the one way in that skips the loading scene.
void MainMenu::LoadScene() {
  engine().loadScene(scenes::kSelection);
}

void MainMenu::SettingBtnClicked() {
  openPanel(settingPanel);
}

// The click comes last, so that muting silences the press that muted and unmuting is heard.
void MainMenu::SoundMusicBtnClicked(int ind) {
  switches().press(ind, SoundSwitches::OnMute::KeepSounding);
  playSound("Clicked");
}

void MainMenu::ClosePanels() {
  isActivePanel = false;
  if (fz::GameObject* panel = settingPanel.get()) panel->setActive(false);
  if (fz::GameObject* panel = exitPanel.get()) panel->setActive(false);
  playSound("Clicked");
}

// Quitting leaves the game: only a grown-up's right answer does it. The gate takes the back
// key while it is open, so the question stays open behind it.
void MainMenu::ExitYesBtn() {
  playSound("Clicked");
  engine().service<fz::GrownUpGate>().askThenQuit();
}

void MainMenu::ExitNoBtn() {
  ClosePanels();
}

// The store page leaves the game: only a grown-up's right answer opens it.
void MainMenu::RateBtnClicked() {
  playSound("Clicked");
  engine().service<fz::GrownUpGate>().askThenOpen(fz::storePage(engine().device()));
}

void MainMenu::PolicyBtnClicked() {
  playSound("Clicked");
  if (fz::GameObject* notice = privecyPanel.get()) notice->setActive(true);
}

// The grown-ups' corner can forget everything: only a grown-up's right answer opens it. Closed,
// it leaves the settings panel showing the switches as it set them; forgetting starts the menu
// over with no panel open.
void MainMenu::ParentsBtnClicked() {
  ParentsCorner::askThenOpen(
      engine(), parentsCorner,
      {privecyPanel, musicBtn, soundBtn, on, off, [] { isActivePanel = false; }, {}});
}

}  // namespace fizzy
