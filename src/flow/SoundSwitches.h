#pragma once
#include "platform/core/Handle.h"
#include "platform/nodes/Image.h"
#include "platform/scene/Assets.h"

namespace fizzy {

// The music and sound switches that the main menu and the pause panel both carry, and the voice
// switch of the pause panel and the grown-ups' corner: UI pictures, each showing `on` or `off`.
// The music and the mute flag live in the sound registry and the voice's switch in the voice
// player, all carrying over from every scene, so the pictures follow them; each press is stored
// for the next start too. It views the owner's own fields and is made where it is used:
//   SoundSwitches(musicBtn, soundBtn, on, off, voiceBtn).showFromRegistry();
class SoundSwitches {
 public:
  // The argument of SoundMusicBtnClicked(ind).
  static constexpr int kMusic = 1;
  static constexpr int kSound = 2;
  static constexpr int kVoice = 3;

  // What muting does to the voices already sounding: the menu lets them play on, the pause
  // panel stops them (all but the music). Either way no new sound starts while muted.
  enum class OnMute { KeepSounding, StopSounding };

  SoundSwitches(const fz::Handle<fz::Image>& musicBtn, const fz::Handle<fz::Image>& soundBtn,
                const fz::SpriteAsset& on, const fz::SpriteAsset& off,
                const fz::Handle<fz::Image>& voiceBtn = kNoButton);

  // The music switch lit while the music plays, the sound switch lit unless sounds are muted,
  // the voice switch lit while the voice speaks.
  void showFromRegistry() const;
  // Stops the music if it plays, else starts it (either way entry 1 stops), and shows which.
  void switchMusic() const;
  // Inverts the mute flag and shows it; unmuting restarts nothing. Muting that stops the
  // sounding voices stops the voice's line too.
  void switchSound(OnMute onMute) const;
  // Turns the voice off (its line stops) or on, and shows it.
  void switchVoice() const;
  // SoundMusicBtnClicked(ind): kMusic switches the music, kSound the sound, kVoice the voice,
  // any other nothing.
  void press(int ind, OnMute onMute) const;

 private:
  void show(const fz::Handle<fz::Image>& button, bool lit) const;

  static const fz::Handle<fz::Image> kNoButton;  // a switch the owner does not carry

  const fz::Handle<fz::Image>& musicBtn_;
  const fz::Handle<fz::Image>& soundBtn_;
  const fz::SpriteAsset& on_;
  const fz::SpriteAsset& off_;
  const fz::Handle<fz::Image>& voiceBtn_;
};

}  // namespace fizzy
