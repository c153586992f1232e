#include "platform/sdl/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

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
  if (opened_) {
    Mix_HaltChannel(-1);
    for (auto& [file, c] : chunks_)
      if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
  }
  if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::open() {
  if (opened_) return true;
  if (!audioInit_) audioInit_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!audioInit_ || Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine_.log().info(std::string("No sound device, playing silently: ") + SDL_GetError());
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
  return true;
}

Mix_Chunk* SdlAudioOutput::chunk(const std::filesystem::path& clip) {
  auto [it, inserted] = chunks_.try_emplace(clip.string(), nullptr);
  if (inserted) {
    // The file is closed here, not by the mixer, which leaves it open when it cannot decode it.
    SDL_RWops* file = SDL_RWFromFile(clip.c_str(), "rb");
    it->second = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
    if (file) SDL_RWclose(file);
    if (!it->second)
      engine_.log().error("sound clip \"" + clip.string() +
                          "\" cannot be opened: " + Mix_GetError());
  }
  return it->second;
}

int SdlAudioOutput::freeChannel() {
  int channel = Mix_GroupAvailable(-1);
  if (channel >= 0) return channel;
  const int count = static_cast<int>(owners_.size());
  if (count >= kMostChannels) return -1;
  owners_.resize(static_cast<size_t>(Mix_AllocateChannels(std::min(count * 2, kMostChannels))), 0);
  return Mix_GroupAvailable(-1);
}

int SdlAudioOutput::play(const std::filesystem::path& clip, float volume, bool loop) {
  Mix_Chunk* sound = chunk(clip);
  if (!sound) return -1;
  const int channel = freeChannel();
  if (channel < 0) return -1;
  // The volume is set before the clip starts, so that no first buffer sounds at the old one.
  Mix_Volume(channel, mixerVolume(volume));
  if (Mix_PlayChannel(channel, sound, loop ? -1 : 0) < 0) return -1;
  const int voice = nextVoice_++;
  owners_[static_cast<size_t>(channel)] = voice;
  return voice;
}

// A channel is reused once its clip has ended, so a voice only reaches the channel while that
// channel is still its own.
int SdlAudioOutput::channelOf(int voice) const {
  for (size_t c = 0; c < owners_.size(); ++c)
    if (owners_[c] == voice && Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
  return -1;
}

void SdlAudioOutput::stop(int voice) {
  const int channel = channelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  owners_[static_cast<size_t>(channel)] = 0;
}

void SdlAudioOutput::setVolume(int voice, float volume) {
  const int channel = channelOf(voice);
  if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

}  // namespace fz
