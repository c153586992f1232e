#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace fz {

class AudioSource;
class Engine;

// Keeps every voice's playing state and timing the same with or without a sound device: a voice
// that does not loop stops when its clip's length has passed. An output (the SDL mixer) may be
// attached to make it heard; the global listener volume scales every voice.
class AudioSystem {
 public:
  explicit AudioSystem(Engine& engine);

  struct Output {
    std::function<int(const std::filesystem::path& clip, float volume, bool loop)> play;  // voice
    std::function<void(int voice)> stop;
    std::function<void(int voice, float volume)> setVolume;
  };
  void setOutput(Output output) { output_ = std::move(output); }

  void play(AudioSource& source);
  void stop(AudioSource& source);
  bool isPlaying(const AudioSource& source) const;
  // Re-applies volumes (a fade, the listener volume).
  void refreshVolume(AudioSource& source);

  float listenerVolume() const { return listenerVolume_; }
  void setListenerVolume(float volume);

  // Seconds of a clip file (a WAV header, or an Ogg Vorbis stream's last page), 0 when unknown;
  // cached.
  double clipLength(const std::string& file) const;

 private:
  double now() const;

  Engine& engine_;
  Output output_;
  float listenerVolume_ = 1.0f;
  mutable std::map<std::string, double> lengths_;  // filled as clips are first asked about
};

}  // namespace fz
