#pragma once
#include <functional>

#include "flow/SoundSwitches.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/Text.h"
#include "platform/scene/Assets.h"

namespace fizzy {

// The grown-ups' corner (prefab "parents-corner"): what a parent looks after, behind the
// grown-up gate. The main menu's settings panel and the pause panel open it once the gate's sum
// is answered. It holds the music, sound and voice switches, the privacy notice, and "Forget all",
// which after a second question forgets everything the game keeps on this device (as
// --reset-progress does) and starts the game over at the main menu with the privacy notice, as
// on a first start. Under the buttons, the language: each press shows the next one.
class ParentsCorner : public fz::Component {
 public:
  fz::Handle<fz::GameObject> confirmPanel;  // "Forget everything?", over the corner
  fz::Handle<fz::Image> musicBtn;
  fz::Handle<fz::Image> soundBtn;
  fz::Handle<fz::Text> languageName;  // the language in use, in its own name
  fz::SpriteAsset on;
  fz::SpriteAsset off;
  fz::Handle<fz::Image> voiceBtn;

  // What opens the corner gives its privacy notice, its own switches (redrawn when the corner
  // closes, as the corner's presses left them) and what to set right before the game starts
  // over (a paused game runs again).
  struct Opener {
    fz::Handle<fz::GameObject> privacyNotice;
    fz::Handle<fz::Image> musicBtn;
    fz::Handle<fz::Image> soundBtn;
    fz::SpriteAsset on;
    fz::SpriteAsset off;
    std::function<void()> beforeStartingOver;
    fz::Handle<fz::Image> voiceBtn;  // the opener's voice switch, if it carries one
  };
  void open(Opener opener);
  // A "Grown-ups" button's press: the gate, then `corner` opens, if it is still there.
  static void askThenOpen(fz::Engine& engine, const fz::Handle<ParentsCorner>& corner,
                          Opener opener);
  bool shown() const;

  void Update() override;

  void Close();
  void SoundMusicBtnClicked(int ind);
  void PolicyBtnClicked();
  void ForgetBtnClicked();
  void ForgetYesBtn();
  void ForgetNoBtn();
  void LanguageBtnClicked();

 private:
  bool confirmShown() const;
  bool privacyNoticeOpen() const;
  void showLanguage();
  SoundSwitches switches() const { return {musicBtn, soundBtn, on, off, voiceBtn}; }

  Opener opener_;
};

}  // namespace fizzy
