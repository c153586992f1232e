#include "flow/ParentsCorner.h"

#include "audio/AudioManager.h"
#include "flow/LanguageChoice.h"
#include "flow/LoadingScene.h"
#include "flow/PrivacyPolicy.h"
#include "flow/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/rating/GrownUpGate.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/store/KeyValueStore.h"

namespace fizzy {

FZ_REGISTER(ParentsCorner) {
  t.field("confirmPanel", &ParentsCorner::confirmPanel)
      .field("musicBtn", &ParentsCorner::musicBtn)
      .field("soundBtn", &ParentsCorner::soundBtn)
      .field("languageName", &ParentsCorner::languageName)
      .field("on", &ParentsCorner::on)
      .field("off", &ParentsCorner::off)
      .field("voiceBtn", &ParentsCorner::voiceBtn)
      .method("Close", &ParentsCorner::Close)
      .method("SoundMusicBtnClicked", &ParentsCorner::SoundMusicBtnClicked)
      .method("PolicyBtnClicked", &ParentsCorner::PolicyBtnClicked)
      .method("ForgetBtnClicked", &ParentsCorner::ForgetBtnClicked)
      .method("ForgetYesBtn", &ParentsCorner::ForgetYesBtn)
      .method("ForgetNoBtn", &ParentsCorner::ForgetNoBtn)
      .method("LanguageBtnClicked", &ParentsCorner::LanguageBtnClicked);
}

void ParentsCorner::open(Opener opener) {
  opener_ = std::move(opener);
  if (fz::GameObject* question = confirmPanel.get()) question->setActive(false);
  gameObject().setActive(true);
  switches().showFromRegistry();
  showLanguage();
}

void ParentsCorner::askThenOpen(fz::Engine& engine, const fz::Handle<ParentsCorner>& corner,
                                Opener opener) {
  playSound("Clicked");
  engine.service<fz::GrownUpGate>().ask([corner, opener] {
    if (ParentsCorner* shown = corner.get()) shown->open(opener);
  });
}

bool ParentsCorner::shown() const {
  return gameObject().activeInHierarchy();
}

bool ParentsCorner::confirmShown() const {
  const fz::GameObject* question = confirmPanel.get();
  return question && question->activeInHierarchy();
}

bool ParentsCorner::privacyNoticeOpen() const {
  const fz::GameObject* notice = opener_.privacyNotice.get();
  return notice && notice->activeInHierarchy();
}

// The back key steps out one level: the second question, then the corner. The notice keeps it
// while it is open, as everywhere.
void ParentsCorner::Update() {
  fz::InputState& input = engine().input();
  if (!input.backPressedThisFrame || privacyNoticeOpen()) return;
  input.backPressedThisFrame = false;
  if (confirmShown())
    ForgetNoBtn();
  else
    Close();
}

void ParentsCorner::Close() {
  playSound("Clicked");
  gameObject().setActive(false);
  SoundSwitches(opener_.musicBtn, opener_.soundBtn, opener_.on, opener_.off, opener_.voiceBtn)
      .showFromRegistry();
}

// The click comes last, so that muting silences the press that muted and unmuting is heard.
void ParentsCorner::SoundMusicBtnClicked(int ind) {
  switches().press(ind, SoundSwitches::OnMute::StopSounding);
  playSound("Clicked");
}

void ParentsCorner::PolicyBtnClicked() {
  playSound("Clicked");
  if (fz::GameObject* notice = opener_.privacyNotice.get()) notice->setActive(true);
}

void ParentsCorner::ForgetBtnClicked() {
  playSound("Clicked");
  if (fz::GameObject* question = confirmPanel.get()) question->setActive(true);
}

void ParentsCorner::ForgetNoBtn() {
  playSound("Clicked");
  if (fz::GameObject* question = confirmPanel.get()) question->setActive(false);
}

// Everything the store holds goes (progress, the notice seen, the rating history, the switches),
// on disk too, and the game starts over at the main menu as on a first start: the privacy
// notice stays open there until it is closed.
void ParentsCorner::ForgetYesBtn() {
  playSound("Clicked");
  engine().prefs().deleteAll();
  engine().log().info("Everything the game kept on this device was forgotten (grown-ups' corner)");
  PrivacyPolicy::startOver();
  if (opener_.beforeStartingOver) opener_.beforeStartingOver();
  LoadingScene::goTo(engine(), scenes::kMainMenu);
}

void ParentsCorner::LanguageBtnClicked() {
  playSound("Clicked");
  LanguageChoice::next(engine());
  showLanguage();
}

void ParentsCorner::showLanguage() {
  if (fz::Text* name = languageName.get()) name->text = LanguageChoice::currentName(engine());
}

}  // namespace fizzy
