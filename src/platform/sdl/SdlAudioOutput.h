#pragma once
#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fz {

class Engine;

// Makes the engine's voices heard through SDL2_mixer: one mixer channel per playing voice,
// WAV clips loaded once. Without a sound device it stays silent (one info line) and the audio
// system keeps every voice's state and timing by itself.
class SdlAudioOutput {
 public:
  static constexpr int kFrequency = 44100;

  explicit SdlAudioOutput(Engine& engine);
  ~SdlAudioOutput();  // closes the mixer; the audio system's calls then do nothing
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // Opens the mixer and attaches to the engine's AudioSystem; false when there is no device.
  bool open();
  bool opened() const { return opened_; }

  // What the audio system calls. Voices are numbered 1, 2, ... in the order they start; -1 is
  // a voice that could not start (its clip cannot be opened, or every channel is busy).
  int play(const std::filesystem::path& clip, float volume, bool loop);
  void stop(int voice);
  void setVolume(int voice, float volume);

  // The mixer channel a voice sounds on, -1 when it has ended or was stopped.
  int channelOf(int voice) const;

 private:
  Mix_Chunk* chunk(const std::filesystem::path& clip);
  int freeChannel();

  Engine& engine_;
  bool audioInit_ = false;
  bool opened_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: could not be opened (logged once)
  std::vector<int> owners_;                   // voice that last started on each channel
  std::shared_ptr<SdlAudioOutput*> alive_;    // the audio system's calls reach this while set
  int nextVoice_ = 1;
};

}  // namespace fz
