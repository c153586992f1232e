#pragma once
#include "platform/core/Handle.h"
#include "platform/nodes/Image.h"
#include "platform/scene/Assets.h"

namespace fizzy {

// The music and sound switches that the main menu and the pause panel both carry: two UI
// pictures, each showing `on` or `off`. The music and the mute flag live in the sound registry
// and carry over from every scene, so the pictures follow the registry; each press is stored
// there for the next start too. It views the owner's own
// fields and is made where it is used:
//   SoundSwitches(musicBtn, soundBtn, on, off).showFromRegistry();
class SoundSwitches {
 public:
  // The argument of SoundMusicBtnClicked(ind).
  static constexpr int kMusic = 1;
  static constexpr int kSound = 2;

  // What muting does to the voices already sounding: the menu lets them play on, the pause
  // panel stops them (all but the music). Either way no new sound starts while muted.
  enum class OnMute { KeepSounding, StopSounding };

  SoundSwitches(const fz::Handle<fz::Image>& musicBtn, const fz::Handle<fz::Image>& soundBtn,
                const fz::SpriteAsset& on, const fz::SpriteAsset& off);

  // The music switch lit while the music plays, the sound switch lit unless sounds are muted.
  void showFromRegistry() const;
  // Stops the music if it plays, else starts it (either way entry 1 stops), and shows which.
  void switchMusic() const;
  // Inverts the mute flag and shows it; unmuting restarts nothing.
  void switchSound(OnMute onMute) const;
  // SoundMusicBtnClicked(ind): kMusic switches the music, kSound the sound, any other nothing.
  void press(int ind, OnMute onMute) const;

 private:
  void show(const fz::Handle<fz::Image>& button, bool lit) const;

  const fz::Handle<fz::Image>& musicBtn_;
  const fz::Handle<fz::Image>& soundBtn_;
  const fz::SpriteAsset& on_;
  const fz::SpriteAsset& off_;
};

}  // namespace fizzy
