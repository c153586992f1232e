#include "platform/systems/AudioSystem.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/nodes/AudioSource.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"

namespace fz {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {}

// Voices run on the unscaled clock: a pause silences them through the listener volume but a
// clip that was sounding still ends on time, as on a phone.
double AudioSystem::now() const {
  return engine_.time().unscaledTime;
}

void AudioSystem::play(AudioSource& source) {
  stop(source);
  source.playing_ = true;
  source.startedAt_ = now();
  if (output_.play && !source.clip.empty())
    source.voice_ = output_.play(engine_.contentDir() / "sounds" / source.clip.file,
                                 source.volume * listenerVolume_, source.loop);
}

void AudioSystem::stop(AudioSource& source) {
  if (source.voice_ >= 0 && output_.stop) output_.stop(source.voice_);
  source.voice_ = -1;
  source.playing_ = false;
}

bool AudioSystem::isPlaying(const AudioSource& source) const {
  if (!source.playing_) return false;
  if (source.loop) return true;
  const double length = source.clip.empty() ? 0.0 : clipLength(source.clip.file);
  return now() - source.startedAt_ < length;
}

void AudioSystem::refreshVolume(AudioSource& source) {
  if (source.voice_ >= 0 && output_.setVolume)
    output_.setVolume(source.voice_, source.volume * listenerVolume_);
}

void AudioSystem::setListenerVolume(float volume) {
  listenerVolume_ = volume;
  for (AudioSource* s : engine_.findObjectsOfType<AudioSource>(true)) refreshVolume(*s);
}

double AudioSystem::clipLength(const std::string& file) const {
  if (auto it = lengths_.find(file); it != lengths_.end()) return it->second;
  double seconds = 0;
  std::ifstream in(engine_.contentDir() / "sounds" / file, std::ios::binary);
  char riff[12];
  if (in.read(riff, 12) && std::memcmp(riff, "RIFF", 4) == 0 &&
      std::memcmp(riff + 8, "WAVE", 4) == 0) {
    uint32_t byteRate = 0;
    char header[8];
    while (in.read(header, 8)) {
      uint32_t size = 0;
      std::memcpy(&size, header + 4, 4);
      if (std::memcmp(header, "fmt ", 4) == 0) {
        char fmt[16] = {};
        in.read(fmt, std::min<uint32_t>(size, 16));
        std::memcpy(&byteRate, fmt + 8, 4);
        if (size > 16) in.seekg(size - 16, std::ios::cur);
      } else if (std::memcmp(header, "data", 4) == 0) {
        if (byteRate > 0) seconds = static_cast<double>(size) / byteRate;
        break;
      } else {
        in.seekg(size + (size & 1), std::ios::cur);
      }
    }
  }
  lengths_[file] = seconds;
  return seconds;
}

FZ_REGISTER(AudioSource) {
  t.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .method("Play", &AudioSource::Play)
      .method("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
  engine().service<AudioSystem>().play(*this);
}
void AudioSource::Stop() {
  engine().service<AudioSystem>().stop(*this);
}
bool AudioSource::isPlaying() const {
  return engine().service<AudioSystem>().isPlaying(*this);
}
double AudioSource::playingFor() const {
  return isPlaying() ? engine().time().unscaledTime - startedAt_ : 0.0;
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

namespace {
// A playing voice hears the new volume at once.
constexpr TweenChannel kSourceVolume{
    [](const Component& c) { return static_cast<const AudioSource&>(c).volume; },
    [](Component& c, float volume) {
      auto& source = static_cast<AudioSource&>(c);
      source.volume = volume;
      source.engine().service<AudioSystem>().refreshVolume(source);
    }};
}  // namespace

Tween fade(TweenTargetOf<AudioSource> source, float volume, float seconds) {
  return Tween(source.target, kSourceVolume, volume, seconds);
}

}  // namespace fz
