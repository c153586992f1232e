#pragma once
#include <vector>

#include "flow/ParentsCorner.h"
#include "flow/SoundSwitches.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/nodes/AudioSource.h"
#include "platform/nodes/Image.h"
#include "platform/scene/Assets.h"

namespace fizzy {

// The pause panel of an experiment: opening it freezes the game (time scale 0) and silences it
// (listener volume 0); it offers the music, sound and voice switches, rating, the privacy notice,
// the way home, the way back to the carousel and leaving the game. While `settingPanel` is shown it
// holds the engine's input (InputState::held), so that items ignore the pointer.
//
// Leaving the game takes a grown-up: the exit button opens the question `exitPanel`, and its
// "Yes" quits only behind the grown-up gate's right answer.
class SettingController : public fz::Component {
 public:
  fz::Handle<fz::GameObject> settingPanel;
  fz::Handle<fz::GameObject> privecyPanel;
  fz::Handle<fz::GameObject> exitPanel;     // "Leave the game?", over the pause panel
  fz::Handle<ParentsCorner> parentsCorner;  // the grown-ups' corner, behind the gate
  fz::Handle<fz::Image> musicBtn;
  fz::Handle<fz::Image> soundBtn;
  fz::SpriteAsset on;
  fz::SpriteAsset off;
  fz::Handle<fz::Image> voiceBtn;
  // Looping registry voices that ActiveLoopSound() stopped, for ResumeLoopSound() to restart.
  std::vector<fz::Handle<fz::AudioSource>> activeLoopSound;

  // True while a pause panel is open; kept across scene loads, so a scene left through Home or
  // Play while paused finds it still set.
  static bool isActivePanel;

  void Start() override;
  void Update() override;

  void SettingBtnClicked();
  void ClosePanels();
  void SoundMusicBtnClicked(int ind);
  void PlayBtnClicked();
  void LoadScene();
  void Home();
  void RateBtnClicked();
  void PolicyBtnClicked();
  void ExitBtnClicked();
  void ExitYesBtn();
  void ExitNoBtn();
  void ParentsBtnClicked();
  void ActiveLoopSound();
  void ResumeLoopSound();
  // Empties the captured voices: a step that stops its loop for good (the balloon's pour) calls
  // it, so that resuming never brings that loop back.
  void forgetLoopSounds() { activeLoopSound.clear(); }

 private:
  bool panelShown() const;
  void showPanel(bool shown);
  void setRunning(bool running);
  SoundSwitches switches() const { return {musicBtn, soundBtn, on, off, voiceBtn}; }
};

}  // namespace fizzy
