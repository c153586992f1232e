/*
 * Keeps the switch pictures in step with the sound registry and the voice player, which hold the
 * real state. The owner draws the present state with showFromRegistry() and forwards clicks to
 * press(), which picks one switch by index. Each switch changes the shared state and redraws its
 * own picture; without its registry or player it does nothing.
 */
#include "flow/SoundSwitches.h"

#include "audio/AudioManager.h"
#include "audio/VoicePlayer.h"

namespace fizzy {

// Lives as long as the program because the constructor's default argument is kept by reference; a
// temporary would dangle.
const fz::Handle<fz::Image> SoundSwitches::kNoButton;

SoundSwitches::SoundSwitches(const fz::Handle<fz::Image>& musicBtn,
                             const fz::Handle<fz::Image>& soundBtn, const fz::SpriteAsset& on,
                             const fz::SpriteAsset& off, const fz::Handle<fz::Image>& voiceBtn)
    : musicBtn_(musicBtn), soundBtn_(soundBtn), on_(on), off_(off), voiceBtn_(voiceBtn) {}

void SoundSwitches::showFromRegistry() const {
  const AudioManager* registry = AudioManager::instance.get();
  show(musicBtn_, registry && registry->musicPlaying());
  show(soundBtn_, !(registry && registry->isSoundMute));
  const VoicePlayer* voice = VoicePlayer::instance.get();
  show(voiceBtn_, voice && voice->voiceOn());
}

void SoundSwitches::switchMusic() const {
  AudioManager* registry = AudioManager::instance.get();
  if (!registry) return;
  // Read once before BgController() runs, so that picture and music get the same target.
  const bool playing = registry->musicPlaying();
  show(musicBtn_, !playing);
  registry->BgController(!playing);
  registry->rememberMusic();
}

void SoundSwitches::switchSound(OnMute onMute) const {
  AudioManager* registry = AudioManager::instance.get();
  if (!registry) return;
  // The flag still holds its old value here, so false means this press is about to mute.
  if (!registry->isSoundMute && onMute == OnMute::StopSounding) {
    registry->KillAllSounds();
    if (VoicePlayer* voice = VoicePlayer::instance.get()) voice->Stop();
  }
  registry->isSoundMute = !registry->isSoundMute;
  registry->rememberSound();
  show(soundBtn_, !registry->isSoundMute);
}

void SoundSwitches::switchVoice() const {
  VoicePlayer* voice = VoicePlayer::instance.get();
  if (!voice) return;
  voice->setVoiceOn(!voice->voiceOn());
  show(voiceBtn_, voice->voiceOn());
}

void SoundSwitches::press(int ind, OnMute onMute) const {
  if (ind == kSound)
    switchSound(onMute);
  else if (ind == kMusic)
    switchMusic();
  else if (ind == kVoice)
    switchVoice();
}

void SoundSwitches::show(const fz::Handle<fz::Image>& button, bool lit) const {
  if (fz::Image* image = button.get()) image->sprite = lit ? on_ : off_;
}

}  // namespace fizzy
