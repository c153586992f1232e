#pragma once
#include "flow/ParentsCorner.h"
#include "flow/SoundSwitches.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/nodes/Image.h"
#include "platform/scene/Assets.h"

namespace fizzy {

// The main menu: the way into the experiment carousel, a settings panel with the music and
// sound switches, rating, the privacy notice and the grown-ups' corner, and a question before
// leaving the game that the back key opens, whose "Yes" quits behind the grown-up gate. It also
// starts the ads and the menu's bubbling sound.
class MainMenu : public fz::Component {
 public:
  // Each panel's first child is its body, which unfolds when the panel opens.
  fz::Handle<fz::GameObject> exitPanel;
  fz::Handle<fz::GameObject> settingPanel;
  fz::Handle<fz::GameObject> privecyPanel;
  fz::Handle<ParentsCorner> parentsCorner;  // the grown-ups' corner, behind the gate
  fz::Handle<fz::Image> musicBtn;
  fz::Handle<fz::Image> soundBtn;
  fz::SpriteAsset on;
  fz::SpriteAsset off;

  // True while the settings panel or the exit question is open. Kept across scene loads, so a
  // menu left with a panel open spends the next visit's first back key on closing panels.
  static bool isActivePanel;

  void Start() override;
  void Update() override;

  void PlayBtnClicked();
  void LoadScene();
  void SettingBtnClicked();
  void SoundMusicBtnClicked(int ind);
  void ClosePanels();
  void ExitYesBtn();
  void ExitNoBtn();
  void RateBtnClicked();
  void PolicyBtnClicked();
  void ParentsBtnClicked();

 private:
  void openPanel(const fz::Handle<fz::GameObject>& panel);
  bool privacyNoticeOpen() const;
  bool parentsCornerOpen() const;
  SoundSwitches switches() const { return {musicBtn, soundBtn, on, off}; }
};

}  // namespace fizzy
