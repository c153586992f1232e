#include "platform/systems/AudioSystem.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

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

namespace {

std::uint32_t littleEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// A WAV file's seconds: its data chunk's size over the byte rate of its fmt chunk.
double wavSeconds(const std::string& bytes) {
  std::uint32_t byteRate = 0;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = littleEndian32(bytes, at + 4);
    if (bytes.compare(at, 4, "fmt ") == 0 && at + 8 + 12 <= bytes.size()) {
      byteRate = littleEndian32(bytes, at + 8 + 8);
    } else if (bytes.compare(at, 4, "data") == 0) {
      return byteRate > 0 ? static_cast<double>(size) / byteRate : 0.0;
    }
    at += 8 + static_cast<std::size_t>(size) + (size & 1);
  }
  return 0;
}

// An Ogg Vorbis file's seconds: the sample position (granule) of the page that ends its stream
// over the rate in its identification header, which opens the first page's packet.
double oggSeconds(const std::string& bytes) {
  if (bytes.size() < 28 || bytes.compare(0, 4, "OggS") != 0) return 0;
  const std::size_t body = 27 + static_cast<unsigned char>(bytes[26]);
  if (body + 16 > bytes.size() || bytes.compare(body, 7, "\x01vorbis") != 0) return 0;
  const std::uint32_t rate = littleEndian32(bytes, body + 12);
  if (rate == 0) return 0;
  // Read back from the end: the last page that carries the end-of-stream flag.
  for (std::size_t at = bytes.rfind("OggS"); at != std::string::npos;
       at = at == 0 ? std::string::npos : bytes.rfind("OggS", at - 1)) {
    const bool ends = at + 27 <= bytes.size() && bytes[at + 4] == 0 && (bytes[at + 5] & 0x04) != 0;
    if (!ends) continue;
    const std::uint64_t granule = static_cast<std::uint64_t>(littleEndian32(bytes, at + 10)) << 32 |
                                  littleEndian32(bytes, at + 6);
    return static_cast<double>(granule) / rate;
  }
  return 0;
}

}  // namespace

double AudioSystem::clipLength(const std::string& file) const {
  if (auto it = lengths_.find(file); it != lengths_.end()) return it->second;
  std::ifstream in(engine_.contentDir() / "sounds" / file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  double seconds = 0;
  if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0)
    seconds = wavSeconds(bytes);
  else if (bytes.compare(0, 4, "OggS") == 0)
    seconds = oggSeconds(bytes);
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
