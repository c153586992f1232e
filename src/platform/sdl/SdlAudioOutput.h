#pragma once
#include <SDL_mixer.h>
#include <SDL_thread.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace fz {

class Engine;

// Makes the engine's voices heard through SDL2_mixer: one mixer channel per playing voice,
// clips loaded once, when first asked for. An Ogg clip is decoded on a worker thread: its voice
// gets its channel at once and the worker starts it there when the clip is ready, so nothing
// waits for it and nothing is decoded before it is needed. A long looping clip (the music) is
// not decoded whole but streamed from its file by SDL_mixer's music stream, one at a time.
// Without a sound device it stays silent (one info line) and the audio system keeps every
// voice's state and timing by itself.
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

  // The mixer channel a voice sounds on, -1 when it has ended or was stopped (or is streamed).
  int channelOf(int voice) const;
  // Whether the voice is the one streamed (the music) and still playing.
  bool streams(int voice) const;

  // A looping clip at least this long is streamed rather than decoded.
  static constexpr double kStreamedSeconds = 10.0;

  // Until the worker has decoded every clip it was given (for tests; the game never waits).
  void waitForDecoding();
  // Clips decoded so far, kept for their next play.
  std::size_t clipsDecoded() const;
  // The decoded clips kept for their next play hold at most this many bytes of samples (unless
  // more are sounding at once): beyond it the clips played longest ago that are not sounding
  // are let go, and decoded again when next asked for. A whole game's clips and spoken lines
  // decoded would keep some 18 MB for the rest of the run.
  static constexpr std::size_t kKeptBytes = std::size_t{8} << 20;
  std::size_t bytesKept() const;

 private:
  // A decoded clip, or nullptr and why it could not be opened.
  struct Decoded {
    Mix_Chunk* chunk = nullptr;
    std::string error;
  };
  static Decoded decode(const std::filesystem::path& clip);

  Mix_Chunk* chunk(const std::filesystem::path& clip);
  void startDecoding();
  void stopDecoding();
  void decodeQueued();
  // Hands a clip to the worker unless it has it already; false where there is no worker.
  bool queue(const std::string& clip);
  bool shouldStream(const std::filesystem::path& clip, bool loop) const;
  int playStreamed(const std::filesystem::path& clip, float volume);
  void stopStreamed();
  // Moves a clip still queued to the front of the queue; false when it is not queued. Called
  // with decodeMutex_ held.
  bool hurry(const std::string& clip);
  // Takes the worker's result for `clip`, waiting for it; false when the worker never had it.
  bool takeDecoded(const std::string& clip, Decoded& out);
  // A voice for a clip still with the worker, started by it; 0 when the worker has done it.
  int playWhenDecoded(const std::string& clip, float volume, bool loop);
  void settleStarted();  // takes the clips whose waiting voices the worker has dealt with
  bool waiting(int channel) const;  // held for a voice whose clip is being decoded
  int freeChannel();
  void keepWithinBudget(const Mix_Chunk* justStarted);
  bool sounding(const Mix_Chunk* chunk) const;  // on a channel, or held for a waiting voice

  Engine& engine_;
  bool audioInit_ = false;
  bool opened_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;         // nullptr: could not be opened (logged once)
  std::map<std::string, std::uint64_t> lastPlayed_;  // by the count of plays: 0 for never
  std::uint64_t plays_ = 0;
  std::vector<int> owners_;                 // voice that last started on each channel
  std::shared_ptr<SdlAudioOutput*> alive_;  // the audio system's calls reach this while set
  int nextVoice_ = 1;
  Mix_Music* music_ = nullptr;  // the streamed clip, while its voice plays
  int musicVoice_ = 0;

  // The worker's clips: queued, being decoded, decoded (not yet taken by chunk()).
  mutable std::mutex decodeMutex_;
  std::condition_variable decodeDone_;
  std::condition_variable decodeAsked_;
  std::deque<std::string> queued_;
  std::string decoding_;
  std::map<std::string, Decoded> decoded_;
  struct Waiting {
    int voice = 0;
    int channel = -1;
    std::string clip;
    bool loop = false;
  };
  std::vector<Waiting> waiting_;      // voices whose clip is not decoded yet
  std::vector<std::string> settled_;  // clips the worker started (or could not start) voices of
  bool stopping_ = false;
  SDL_Thread* decoder_ = nullptr;  // an SDL thread: SDL frees its error text when it ends
};

}  // namespace fz
