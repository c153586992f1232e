/*
 * Plays the registry's sounds by name, each through an AudioSource of its own. Awake makes those
 * sources, so it has to run before anything can sound; start and stop do nothing for an entry
 * without one. The public calls end in these two, which also write the trace events. isSoundMute
 * is consulted in Play alone, so it neither silences what is already sounding nor holds back the
 * music started by BgController.
 */
#include "audio/AudioManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/store/KeyValueStore.h"

namespace fizzy {

fz::Handle<AudioManager> AudioManager::instance;

FZ_REGISTER(Sound) {
  t.field("name", &Sound::name)
      .field("clip", &Sound::clip)
      .field("volum", &Sound::volum)
      .field("loop", &Sound::loop)
      .field("playOnAwake", &Sound::playOnAwake);
}

FZ_REGISTER(AudioManager) {
  t.field("sounds", &AudioManager::sounds)
      .field("isSoundMute", &AudioManager::isSoundMute)
      .field("canVibrate", &AudioManager::canVibrate)
      .method("BgController", &AudioManager::BgController)
      .method("KillAllSounds", &AudioManager::KillAllSounds)
      .method("Vibrate", &AudioManager::Vibrate)
      .check([](const AudioManager& m, std::vector<std::string>& problems) {
        // Entry 0 is the music and entry 1 is stopped by the music switches.
        if (m.sounds.size() < 2)
          problems.push_back("the sound registry needs at least two entries (music first)");
      });
}

void AudioManager::Awake() {
  // A second registry removes its own object and returns before it reads the settings or adds
  // sources, leaving the first untouched.
  if (instance && instance.get() != this) {
    engine().destroy(gameObject());
    return;
  }
  instance = this;
  engine().dontDestroyOnLoad(gameObject());
  const fz::KeyValueStore& prefs = engine().prefs();
  // hasKey keeps the scene's own value when no switch has been stored yet.
  if (prefs.hasKey(kSoundOffKey)) isSoundMute = prefs.getInt(kSoundOffKey) != 0;
  const bool musicOff = prefs.getInt(kMusicOffKey) != 0;
  for (Sound& sound : sounds) {
    auto& source = gameObject().addComponent<fz::AudioSource>();
    // The music is known by its address as the first entry. With music off, entry 0 does not start
    // even if playOnAwake is set; other entries still do. The source is given this result, not the
    // scene's flag.
    const bool starts = sound.playOnAwake && !(musicOff && &sound == &sounds.front());
    source.clip = sound.clip;
    source.volume = sound.volum;
    source.loop = sound.loop;
    source.playOnAwake = starts;
    sound.source = &source;
    if (starts) start(sound);
  }
}

// Lookup is a plain walk in entry order: the first entry of a name wins.
Sound* AudioManager::find(const std::string& name) {
  for (Sound& sound : sounds)
    if (sound.name == name) return &sound;
  engine().log().error("Sound " + name + " not found");
  return nullptr;
}

void AudioManager::start(Sound& sound) {
  if (auto* source = sound.source.get()) {
    source->Play();  // a voice already sounding starts again from the beginning
    engine().trace().event("sound play " + fz::Trace::quote(sound.name));
  }
}

void AudioManager::stop(Sound& sound) {
  auto* source = sound.source.get();
  // Returning early for a silent source keeps stops that changed nothing out of the trace.
  if (!source || !source->isPlaying()) return;
  source->Stop();
  engine().trace().event("sound stop " + fz::Trace::quote(sound.name));
}

void AudioManager::Play(const std::string& name) {
  // Looked up before the mute test, so an unknown name is logged even while sound is muted.
  Sound* sound = find(name);
  if (sound && !isSoundMute) start(*sound);
}

void AudioManager::Stop(const std::string& name) {
  if (Sound* sound = find(name)) stop(*sound);
}

void AudioManager::BgController(bool play) {
  if (sounds.size() < 2) return;
  if (play)
    start(sounds[0]);
  else
    stop(sounds[0]);
  // Stopped whichever way the music is switched.
  stop(sounds[1]);
}

void AudioManager::KillAllSounds() {
  // Starts at 1 so the music plays on.
  for (size_t i = 1; i < sounds.size(); ++i) stop(sounds[i]);
}

void AudioManager::KillAllSoundsButOneShots(const std::vector<std::string>& names) {
  for (size_t i = 1; i < sounds.size(); ++i) {
    Sound& sound = sounds[i];
    const bool spared = std::find(names.begin(), names.end(), sound.name) != names.end();
    // With "Clicked" in names, a one-shot of that name is spared but a looping one is stopped, as
    // it would never end by itself.
    if (spared && !sound.loop) continue;  // it ends by itself in a moment
    stop(sound);
  }
}

void AudioManager::Vibrate() {
  if (canVibrate) engine().device().vibrate();
}

bool AudioManager::musicPlaying() const {
  if (sounds.empty()) return false;
  const auto* source = sounds[0].source.get();
  return source && source->isPlaying();
}

void AudioManager::rememberMusic() const {
  // The switch is derived from what is sounding now, so call this after the music has been started
  // or stopped, not before.
  engine().prefs().setInt(kMusicOffKey, musicPlaying() ? 0 : 1);
}

void AudioManager::rememberSound() const {
  engine().prefs().setInt(kSoundOffKey, isSoundMute ? 1 : 0);
}

void playSound(const std::string& name) {
  // With no live registry the request is dropped silently.
  if (AudioManager* registry = AudioManager::instance.get()) registry->Play(name);
}

void stopSound(const std::string& name) {
  if (AudioManager* registry = AudioManager::instance.get()) registry->Stop(name);
}

}  // namespace fizzy
