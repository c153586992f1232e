#include "flow/SoundSwitches.h"

#include "audio/AudioManager.h"

namespace fizzy {

SoundSwitches::SoundSwitches(const fz::Handle<fz::Image>& musicBtn,
                             const fz::Handle<fz::Image>& soundBtn, const fz::SpriteAsset& on,
                             const fz::SpriteAsset& off)
    : musicBtn_(musicBtn), soundBtn_(soundBtn), on_(on), off_(off) {}

void SoundSwitches::showFromRegistry() const {
  const AudioManager* registry = AudioManager::instance.get();
  show(musicBtn_, registry && registry->musicPlaying());
  show(soundBtn_, !(registry && registry->isSoundMute));
}

void SoundSwitches::switchMusic() const {
  AudioManager* registry = AudioManager::instance.get();
  if (!registry) return;
  const bool playing = registry->musicPlaying();
  show(musicBtn_, !playing);
  registry->BgController(!playing);
  registry->rememberMusic();
}

void SoundSwitches::switchSound(OnMute onMute) const {
  AudioManager* registry = AudioManager::instance.get();
  if (!registry) return;
  if (!registry->isSoundMute && onMute == OnMute::StopSounding) registry->KillAllSounds();
  registry->isSoundMute = !registry->isSoundMute;
  registry->rememberSound();
  show(soundBtn_, !registry->isSoundMute);
}

void SoundSwitches::press(int ind, OnMute onMute) const {
  if (ind == kSound)
    switchSound(onMute);
  else if (ind == kMusic)
    switchMusic();
}

void SoundSwitches::show(const fz::Handle<fz::Image>& button, bool lit) const {
  if (fz::Image* image = button.get()) image->sprite = lit ? on_ : off_;
}

}  // namespace fizzy
