#pragma once
#include <string>
#include <vector>

#include "audio/Sound.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fizzy {

// The one place the game plays its sounds through, by name ("Clicked", "in", "powder").
// Lives across scene loads; a second registry in a later scene removes itself.
// Entry 0 is the music; entry 1 is stopped by every music switch.
//
// The music and sound switches stay as a player set them: each press stores its switch under
// "MusicOff" or "SoundOff" (1 off, 0 on), and the first registry of a run reads both as it
// wakes, so music switched off stays off on the next start.
class AudioManager : public fz::Component {
 public:
  static constexpr const char* kMusicOffKey = "MusicOff";
  static constexpr const char* kSoundOffKey = "SoundOff";

  std::vector<Sound> sounds;
  bool isSoundMute = false;
  bool canVibrate = true;

  static fz::Handle<AudioManager> instance;

  void Play(const std::string& name);
  void Stop(const std::string& name);
  void BgController(bool play);
  void KillAllSounds();
  // KillAllSounds, but a sounding one-shot of one of these names plays on to its end: the click
  // of the button that led to a loading screen is heard whole.
  void KillAllSoundsButOneShots(const std::vector<std::string>& names);
  void Vibrate();

  // Whether entry 0 (the music) is sounding: what the menus show on their music switch.
  bool musicPlaying() const;
  // Stores a switch as it now stands, for the next start.
  void rememberMusic() const;
  void rememberSound() const;

  void Awake() override;

 private:
  Sound* find(const std::string& name);
  void start(Sound& sound);
  void stop(Sound& sound);
};

// Plays or stops a named sound on the registry, when there is one.
void playSound(const std::string& name);
void stopSound(const std::string& name);

}  // namespace fizzy
