#include "platform/sdl/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/systems/AudioSystem.h"

namespace fz {

namespace {

constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;

int mixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioOutput::SdlAudioOutput(Engine& engine) : engine_(engine) {}

// The engine may hold this as a service and destroy it with its others, the audio system among
// them, so it never reaches the engine here; the expired token silences the audio system's
// calls instead.
SdlAudioOutput::~SdlAudioOutput() {
  alive_.reset();
  stopDecoding();
  if (opened_) {
    stopStreamed();
    Mix_HaltChannel(-1);
    for (auto& [file, c] : chunks_)
      if (c) Mix_FreeChunk(c);
    for (auto& [file, result] : decoded_)
      if (result.chunk) Mix_FreeChunk(result.chunk);
    Mix_CloseAudio();
  }
  if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::open() {
  if (opened_) return true;
  if (!audioInit_) audioInit_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!audioInit_ || Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine_.log().warning(std::string("No sound device, playing silently: ") + SDL_GetError());
    return false;
  }
  opened_ = true;
  owners_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
  alive_ = std::make_shared<SdlAudioOutput*>(this);
  const std::weak_ptr<SdlAudioOutput*> self = alive_;
  AudioSystem::Output output;
  output.play = [self](const std::filesystem::path& clip, float volume, bool loop) {
    auto out = self.lock();
    return out ? (*out)->play(clip, volume, loop) : -1;
  };
  output.stop = [self](int voice) {
    if (auto out = self.lock()) (*out)->stop(voice);
  };
  output.setVolume = [self](int voice, float volume) {
    if (auto out = self.lock()) (*out)->setVolume(voice, volume);
  };
  engine_.service<AudioSystem>().setOutput(std::move(output));
  startDecoding();
  return true;
}

SdlAudioOutput::Decoded SdlAudioOutput::decode(const std::filesystem::path& clip) {
  Decoded result;
  // The file is closed here, not by the mixer, which leaves it open when it cannot decode it.
  SDL_RWops* file = SDL_RWFromFile(clip.c_str(), "rb");
  result.chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
  if (!result.chunk) result.error = Mix_GetError();  // the error of this thread
  if (file) SDL_RWclose(file);
  return result;
}

// An Ogg clip is decoded whole before it plays, a long one for tens of milliseconds: the worker
// does it, from the first time the clip is asked for. The web build has no threads and decodes
// at the first play.
void SdlAudioOutput::startDecoding() {
#ifndef __EMSCRIPTEN__
  decoder_ = SDL_CreateThread(
      [](void* self) {
        static_cast<SdlAudioOutput*>(self)->decodeQueued();
        return 0;
      },
      "clip decoder", this);
#endif
}

bool SdlAudioOutput::queue(const std::string& clip) {
  if (!decoder_ || std::filesystem::path(clip).extension() != ".ogg") return false;
  const std::lock_guard<std::mutex> lock(decodeMutex_);
  if (decoding_ == clip || decoded_.count(clip) ||
      std::find(queued_.begin(), queued_.end(), clip) != queued_.end())
    return true;
  queued_.push_back(clip);
  decodeAsked_.notify_one();
  return true;
}

void SdlAudioOutput::decodeQueued() {
  std::unique_lock<std::mutex> lock(decodeMutex_);
  for (;;) {
    decodeAsked_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    if (stopping_) return;
    const std::string clip = queued_.front();
    queued_.pop_front();
    decoding_ = clip;
    lock.unlock();
    Decoded result = decode(clip);
    lock.lock();
    bool started = false;
    for (auto w = waiting_.begin(); w != waiting_.end();) {
      if (w->clip != clip) {
        ++w;
        continue;
      }
      if (result.chunk) Mix_PlayChannel(w->channel, result.chunk, w->loop ? -1 : 0);
      w = waiting_.erase(w);
      started = true;
    }
    if (started) settled_.push_back(clip);
    decoded_[clip] = std::move(result);
    decoding_.clear();
    decodeDone_.notify_all();
  }
}

// Waits for the clip being decoded, if any; voices still waiting for a clip never start.
void SdlAudioOutput::waitForDecoding() {
  std::unique_lock<std::mutex> lock(decodeMutex_);
  decodeDone_.wait(lock, [this] { return queued_.empty() && decoding_.empty(); });
}

std::size_t SdlAudioOutput::clipsDecoded() const {
  const std::lock_guard<std::mutex> lock(decodeMutex_);
  std::size_t count = 0;
  for (const auto& [file, c] : chunks_) count += c != nullptr;
  for (const auto& [file, result] : decoded_) count += result.chunk != nullptr;
  return count;
}

void SdlAudioOutput::stopDecoding() {
  {
    const std::lock_guard<std::mutex> lock(decodeMutex_);
    stopping_ = true;
    queued_.clear();
    decodeAsked_.notify_all();
  }
  if (decoder_) SDL_WaitThread(decoder_, nullptr);
  decoder_ = nullptr;
  waiting_.clear();
}

bool SdlAudioOutput::hurry(const std::string& clip) {
  const auto queued = std::find(queued_.begin(), queued_.end(), clip);
  if (queued == queued_.end()) return false;
  queued_.erase(queued);
  queued_.push_front(clip);  // the next one the worker decodes
  return true;
}

int SdlAudioOutput::playWhenDecoded(const std::string& clip, float volume, bool loop) {
  std::unique_lock<std::mutex> lock(decodeMutex_);
  if (!hurry(clip) && decoding_ != clip) return 0;
  lock.unlock();
  const int channel = freeChannel();
  if (channel < 0) return -1;
  Mix_Volume(channel, mixerVolume(volume));
  lock.lock();
  // The worker may have finished the clip meanwhile; it is then played here at once.
  if (decoded_.count(clip)) return 0;
  const int voice = nextVoice_++;
  owners_[static_cast<size_t>(channel)] = voice;
  waiting_.push_back({voice, channel, clip, loop});
  return voice;
}

// Once the worker has dealt with a clip's waiting voices the clip is taken like any other, so
// one that could not be decoded is logged here, once.
void SdlAudioOutput::settleStarted() {
  std::vector<std::string> clips;
  {
    const std::lock_guard<std::mutex> lock(decodeMutex_);
    clips.swap(settled_);
  }
  for (const auto& clip : clips) chunk(clip);
  if (!clips.empty()) keepWithinBudget(nullptr);
}

bool SdlAudioOutput::waiting(int channel) const {
  const std::lock_guard<std::mutex> lock(decodeMutex_);
  return std::any_of(waiting_.begin(), waiting_.end(),
                     [&](const Waiting& w) { return w.channel == channel; });
}

bool SdlAudioOutput::takeDecoded(const std::string& clip, Decoded& out) {
  std::unique_lock<std::mutex> lock(decodeMutex_);
  if (!hurry(clip) && decoding_ != clip && decoded_.find(clip) == decoded_.end()) return false;
  decodeDone_.wait(lock, [&] { return decoded_.find(clip) != decoded_.end(); });
  const auto done = decoded_.find(clip);
  out = std::move(done->second);
  decoded_.erase(done);
  return true;
}

Mix_Chunk* SdlAudioOutput::chunk(const std::filesystem::path& clip) {
  auto [it, inserted] = chunks_.try_emplace(clip.string(), nullptr);
  if (inserted) {
    Decoded result;
    if (!takeDecoded(it->first, result)) result = decode(clip);
    it->second = result.chunk;
    if (!it->second)
      engine_.log().error("sound clip \"" + clip.string() + "\" cannot be opened: " + result.error);
  }
  return it->second;
}

// A channel held for a waiting voice is not free, though silent.
int SdlAudioOutput::freeChannel() {
  auto available = [&] {
    for (int c = 0; c < static_cast<int>(owners_.size()); ++c)
      if (!Mix_Playing(c) && !waiting(c)) return c;
    return -1;
  };
  int channel = available();
  if (channel >= 0) return channel;
  const int count = static_cast<int>(owners_.size());
  if (count >= kMostChannels) return -1;
  owners_.resize(static_cast<size_t>(Mix_AllocateChannels(std::min(count * 2, kMostChannels))), 0);
  return available();
}

bool SdlAudioOutput::shouldStream(const std::filesystem::path& clip, bool loop) const {
  if (!loop || clip.extension() != ".ogg") return false;
  const std::string name = clip.lexically_relative(engine_.contentDir() / "sounds").string();
  return engine_.service<AudioSystem>().clipLength(name) >= kStreamedSeconds;
}

// One music stream at a time: a second long loop while it plays is decoded like any clip.
int SdlAudioOutput::playStreamed(const std::filesystem::path& clip, float volume) {
  Mix_Music* music = Mix_LoadMUS(clip.c_str());
  if (!music) return 0;
  Mix_VolumeMusic(mixerVolume(volume));
  if (Mix_PlayMusic(music, -1) != 0) {
    Mix_FreeMusic(music);
    return 0;
  }
  music_ = music;
  musicVoice_ = nextVoice_++;
  return musicVoice_;
}

void SdlAudioOutput::stopStreamed() {
  if (!music_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
  musicVoice_ = 0;
}

bool SdlAudioOutput::streams(int voice) const {
  return voice != 0 && voice == musicVoice_ && Mix_PlayingMusic();
}

int SdlAudioOutput::play(const std::filesystem::path& clip, float volume, bool loop) {
  settleStarted();
  if (!music_ && shouldStream(clip, loop))
    if (const int voice = playStreamed(clip, volume)) return voice;
  if (chunks_.find(clip.string()) == chunks_.end() && queue(clip.string()))
    if (const int voice = playWhenDecoded(clip.string(), volume, loop)) return voice;
  Mix_Chunk* sound = chunk(clip);
  if (!sound) return -1;
  lastPlayed_[clip.string()] = ++plays_;
  const int channel = freeChannel();
  if (channel < 0) return -1;
  // The volume is set before the clip starts, so that no first buffer sounds at the old one.
  Mix_Volume(channel, mixerVolume(volume));
  if (Mix_PlayChannel(channel, sound, loop ? -1 : 0) < 0) return -1;
  const int voice = nextVoice_++;
  owners_[static_cast<size_t>(channel)] = voice;
  keepWithinBudget(sound);
  return voice;
}

std::size_t SdlAudioOutput::bytesKept() const {
  std::size_t kept = 0;
  for (const auto& [file, c] : chunks_)
    if (c) kept += c->alen;
  return kept;
}

bool SdlAudioOutput::sounding(const Mix_Chunk* chunk) const {
  for (int c = 0; c < static_cast<int>(owners_.size()); ++c)
    if (Mix_GetChunk(c) == chunk && (Mix_Playing(c) || waiting(c))) return true;
  return false;
}

// Lets go of the clips played longest ago, never one that is sounding, until the rest fit.
void SdlAudioOutput::keepWithinBudget(const Mix_Chunk* justStarted) {
  std::size_t kept = bytesKept();
  while (kept > kKeptBytes) {
    auto oldest = chunks_.end();
    for (auto it = chunks_.begin(); it != chunks_.end(); ++it) {
      if (!it->second || it->second == justStarted || sounding(it->second)) continue;
      if (oldest == chunks_.end() || lastPlayed_[it->first] < lastPlayed_[oldest->first])
        oldest = it;
    }
    if (oldest == chunks_.end()) return;
    kept -= oldest->second->alen;
    Mix_FreeChunk(oldest->second);
    lastPlayed_.erase(oldest->first);
    chunks_.erase(oldest);
  }
}

// A channel is reused once its clip has ended, so a voice only reaches the channel while that
// channel is still its own.
int SdlAudioOutput::channelOf(int voice) const {
  for (size_t c = 0; c < owners_.size(); ++c)
    if (owners_[c] == voice && (Mix_Playing(static_cast<int>(c)) || waiting(static_cast<int>(c))))
      return static_cast<int>(c);
  return -1;
}

void SdlAudioOutput::stop(int voice) {
  settleStarted();
  if (voice != 0 && voice == musicVoice_) {
    stopStreamed();
    return;
  }
  const int channel = channelOf(voice);
  if (channel < 0) return;
  {
    const std::lock_guard<std::mutex> lock(decodeMutex_);
    std::erase_if(waiting_, [&](const Waiting& w) { return w.voice == voice; });
  }
  Mix_HaltChannel(channel);
  owners_[static_cast<size_t>(channel)] = 0;
}

void SdlAudioOutput::setVolume(int voice, float volume) {
  settleStarted();
  if (voice != 0 && voice == musicVoice_) {
    Mix_VolumeMusic(mixerVolume(volume));
    return;
  }
  const int channel = channelOf(voice);
  if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

}  // namespace fz
