#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/nodes/AudioSource.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/systems/AudioSystem.h"
#include "support/TestScene.h"

namespace fz {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of `seconds` of a quiet tone.
void writeWav(const fs::path& file, double seconds) {
  const uint32_t rate = 22050;
  const auto samples = static_cast<uint32_t>(seconds * rate);
  std::vector<int16_t> data(samples);
  for (uint32_t i = 0; i < samples; ++i) data[i] = static_cast<int16_t>((i % 50) * 40);
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(samples * 2);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(samples * 2));
}

// The mixer with SDL's dummy sound driver: it mixes in real time, nothing is heard.
class SoundOutput : public testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    dir = fs::temp_directory_path() / ("fizzylab-sound-" + std::to_string(::getpid()));
    fs::create_directories(dir / "sounds");
    writeWav(dir / "sounds" / "hum.wav", 30.0);
    std::ofstream(dir / "sounds" / "broken.wav") << "not a sound";
    t.engine.setContentDir(dir);
  }
  void TearDown() override {
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    fs::remove_all(dir);
  }

  AudioSource& source(const std::string& clip, float volume) {
    auto& s = t.make("Voice " + std::to_string(++made)).addComponent<AudioSource>();
    s.clip.file = clip;
    s.volume = volume;
    return s;
  }
  int mixerVolumeOf(int voice) const { return Mix_Volume(output->channelOf(voice), -1); }

  fs::path dir;
  TestEngine t;
  std::unique_ptr<SdlAudioOutput> output = std::make_unique<SdlAudioOutput>(t.engine);
  int made = 0;
  int lastVoice = 0;
};

// Voices are numbered from 1 in the order they start; the tests follow them by that number.
TEST_F(SoundOutput, EachSourcePlaysOnItsOwnChannelAtItsVolumeTimesTheListeners) {
  ASSERT_TRUE(output->open());
  AudioSource& a = source("hum.wav", 0.5f);
  AudioSource& b = source("hum.wav", 1.0f);
  a.Play();
  b.Play();
  const int voiceA = 1, voiceB = 2;
  ASSERT_GE(output->channelOf(voiceA), 0);
  ASSERT_GE(output->channelOf(voiceB), 0);
  EXPECT_NE(output->channelOf(voiceA), output->channelOf(voiceB));
  EXPECT_EQ(mixerVolumeOf(voiceA), 64);
  EXPECT_EQ(mixerVolumeOf(voiceB), 128);

  auto& audio = t.engine.service<AudioSystem>();
  audio.setListenerVolume(0);
  EXPECT_EQ(mixerVolumeOf(voiceA), 0);
  EXPECT_EQ(mixerVolumeOf(voiceB), 0);
  EXPECT_TRUE(a.isPlaying());  // silenced, not stopped
  audio.setListenerVolume(1);
  EXPECT_EQ(mixerVolumeOf(voiceA), 64);
  EXPECT_EQ(mixerVolumeOf(voiceB), 128);

  a.Stop();
  EXPECT_EQ(output->channelOf(voiceA), -1);
  EXPECT_GE(output->channelOf(voiceB), 0);
}

// Playing a source again replaces its voice; the old voice's channel, once reused by another
// source, is never stopped in its name.
TEST_F(SoundOutput, AnOldVoiceNeverStopsTheSoundThatTookItsChannel) {
  ASSERT_TRUE(output->open());
  AudioSource& a = source("hum.wav", 1);
  a.Play();  // voice 1
  a.Stop();
  AudioSource& b = source("hum.wav", 1);
  b.Play();  // voice 2, most likely on the freed channel
  output->stop(1);
  output->setVolume(1, 0);
  EXPECT_GE(output->channelOf(2), 0);
  EXPECT_EQ(mixerVolumeOf(2), 128);
}

TEST_F(SoundOutput, AClipThatCannotBeOpenedIsLoggedAndKeepsItsPlayingState) {
  ASSERT_TRUE(output->open());
  AudioSource& broken = source("broken.wav", 1);
  broken.loop = true;
  broken.Play();
  EXPECT_TRUE(broken.isPlaying());  // the audio system keeps the state without a voice
  int logged = 0;
  for (const auto& line : t.engine.trace().events())
    if (line.rfind("log error", 0) == 0 && line.find("broken.wav") != std::string::npos) ++logged;
  EXPECT_EQ(logged, 1);
}

TEST_F(SoundOutput, WithoutADeviceItSaysSoOnceAndVoicesKeepTheirTiming) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  EXPECT_FALSE(output->open());
  int infos = 0;
  for (const auto& line : t.engine.trace().events())
    if (line.rfind("log info", 0) == 0 && line.find("No sound device") != std::string::npos)
      ++infos;
  EXPECT_EQ(infos, 1);

  writeWav(dir / "sounds" / "short.wav", 0.5);
  AudioSource& s = source("short.wav", 1);
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  t.advance(0.6);
  EXPECT_FALSE(s.isPlaying());
}

// The engine may own the output as a service and drop it with its other services; the audio
// system's later calls must then do nothing.
TEST_F(SoundOutput, CallsAfterTheOutputIsGoneDoNothing) {
  ASSERT_TRUE(output->open());
  AudioSource& s = source("hum.wav", 1);
  s.Play();
  output.reset();
  s.Stop();
  s.Play();
  EXPECT_TRUE(s.isPlaying());
}

// The Ogg clips of the sounds folder are decoded on a worker from the first time each is asked
// for. The mixer knows a clip by its bytes, not its name, so WAV bytes under an .ogg name stand
// in for Ogg clips here.
class OggClips : public SoundOutput {
 protected:
  void SetUp() override {
    SoundOutput::SetUp();
    writeWav(dir / "sounds" / "music.ogg", 20.0);
    for (int i = 0; i < 6; ++i) writeWav(dir / "sounds" / ("tune" + std::to_string(i) + ".ogg"), 2);
    std::ofstream(dir / "sounds" / "broken.ogg") << "not a sound";
  }
  int errorsAbout(const std::string& clip) const {
    int logged = 0;
    for (const auto& line : t.engine.trace().events())
      if (line.rfind("log error", 0) == 0 && line.find(clip) != std::string::npos) ++logged;
    return logged;
  }
};

// Asked for in any order, even the last one queued before the worker reaches it, each clip
// plays; one that cannot be decoded is logged once, when the worker is done with it, however
// often it is played.
TEST_F(OggClips, PlayAsSoonAsAskedForAndABrokenOneIsLoggedOnce) {
  ASSERT_TRUE(output->open());
  AudioSource& last = source("tune5.ogg", 0.5f);
  AudioSource& music = source("music.ogg", 1);
  AudioSource& broken = source("broken.ogg", 1);
  broken.loop = true;
  last.Play();   // voice 1
  music.Play();  // voice 2
  broken.Play();
  ASSERT_GE(output->channelOf(1), 0);
  ASSERT_GE(output->channelOf(2), 0);
  EXPECT_EQ(mixerVolumeOf(1), 64);
  const Uint32 start = SDL_GetTicks();
  while (Mix_Playing(-1) < 2 && SDL_GetTicks() - start < 5000) SDL_Delay(5);
  output->waitForDecoding();
  EXPECT_EQ(Mix_Playing(-1), 2);
  broken.Play();
  broken.Play();
  EXPECT_EQ(errorsAbout("broken.ogg"), 1);
  EXPECT_TRUE(broken.isPlaying());  // kept by the audio system without a voice
  AudioSource& again = source("tune5.ogg", 1);
  again.Play();
  EXPECT_EQ(Mix_Playing(-1), 3);
  EXPECT_EQ(errorsAbout("tune5.ogg"), 0);
}

// A voice asked for before its clip is decoded holds its channel and volume and starts when
// the worker is done; one stopped before that never sounds.
TEST_F(OggClips, AVoiceWaitingForItsClipStartsLaterUnlessStopped) {
  ASSERT_TRUE(output->open());
  AudioSource& stopped = source("tune4.ogg", 1);
  AudioSource& music = source("music.ogg", 0.25f);
  stopped.Play();  // voice 1
  stopped.Stop();
  music.Play();  // voice 2
  EXPECT_EQ(output->channelOf(1), -1);
  ASSERT_GE(output->channelOf(2), 0);
  EXPECT_EQ(mixerVolumeOf(2), 32);
  const Uint32 start = SDL_GetTicks();
  while (!Mix_Playing(output->channelOf(2)) && SDL_GetTicks() - start < 5000) SDL_Delay(5);
  EXPECT_TRUE(Mix_Playing(output->channelOf(2)));
  output->waitForDecoding();
  EXPECT_EQ(Mix_Playing(-1), 1);
}

// Closing while the worker is still busy waits for its clip and frees every decoded one (the
// leak checker sees the rest).
TEST_F(OggClips, ClosingAtOnceAfterOpeningStopsTheWorker) {
  ASSERT_TRUE(output->open());
  output.reset();
  auto second = std::make_unique<SdlAudioOutput>(t.engine);
  ASSERT_TRUE(second->open());
  AudioSource& music = source("music.ogg", 1);
  music.Play();
  EXPECT_GE(second->channelOf(1), 0);
  second.reset();
}

// Nothing is decoded before it is asked for, and a clip once decoded is not decoded again.
TEST_F(OggClips, AClipIsDecodedWhenFirstAskedFor) {
  ASSERT_TRUE(output->open());
  output->waitForDecoding();
  EXPECT_EQ(output->clipsDecoded(), 0u);
  source("tune1.ogg", 1).Play();
  source("tune1.ogg", 1).Play();
  output->waitForDecoding();
  EXPECT_EQ(output->clipsDecoded(), 1u);
  source("hum.wav", 1).Play();
  EXPECT_EQ(output->clipsDecoded(), 2u);
}

// The clips kept decoded stay within their budget: those played longest ago, once they no longer
// sound, are let go, and one let go plays again, decoded anew.
TEST_F(OggClips, TheDecodedClipsKeptStayWithinTheirBudget) {
  constexpr int kClips = 6;  // each at least 10 s long: more than the budget together
  for (int k = 0; k < kClips; ++k)
    fs::copy_file(fs::path(FIZZY_BUILD_CONTENT_DIR) / "sounds" / "music.ogg",
                  dir / "sounds" / ("long" + std::to_string(k) + ".ogg"));
  ASSERT_TRUE(output->open());
  for (int k = 0; k < kClips; ++k) {
    AudioSource& clip = source("long" + std::to_string(k) + ".ogg", 1);
    clip.Play();
    output->waitForDecoding();
    clip.Stop();
    EXPECT_LE(output->bytesKept(), SdlAudioOutput::kKeptBytes) << "after clip " << k;
  }
  EXPECT_LT(output->clipsDecoded(), static_cast<size_t>(kClips));
  source("long0.ogg", 1).Play();
  output->waitForDecoding();
  EXPECT_TRUE(Mix_Playing(-1) > 0) << "the clip let go plays again";
}

// A long looping Ogg clip (the game's music: the build's own) is streamed from its file, not
// decoded: one at a time, at its voice's volume, until stopped. Another long loop meanwhile, or
// a long clip played once, is decoded as any clip.
TEST_F(OggClips, TheMusicIsStreamedOneAtATime) {
  fs::copy_file(fs::path(FIZZY_BUILD_CONTENT_DIR) / "sounds" / "music.ogg",
                dir / "sounds" / "theme.ogg");
  fs::copy_file(dir / "sounds" / "theme.ogg", dir / "sounds" / "theme2.ogg");
  ASSERT_GE(t.engine.service<AudioSystem>().clipLength("theme.ogg"),
            SdlAudioOutput::kStreamedSeconds);
  ASSERT_TRUE(output->open());
  AudioSource& music = source("theme.ogg", 0.5f);
  music.loop = true;
  music.Play();  // voice 1
  EXPECT_TRUE(output->streams(1));
  EXPECT_EQ(output->channelOf(1), -1);
  EXPECT_EQ(Mix_VolumeMusic(-1), 64);
  t.engine.service<AudioSystem>().setListenerVolume(0.5f);
  EXPECT_EQ(Mix_VolumeMusic(-1), 32);

  AudioSource& second = source("theme2.ogg", 1);
  second.loop = true;
  second.Play();  // voice 2
  AudioSource& once = source("theme.ogg", 1);
  once.Play();  // voice 3
  EXPECT_FALSE(output->streams(2));
  EXPECT_GE(output->channelOf(2), 0);
  EXPECT_GE(output->channelOf(3), 0);
  output->waitForDecoding();
  EXPECT_EQ(output->clipsDecoded(), 2u);

  music.Stop();
  EXPECT_FALSE(output->streams(1));
  EXPECT_FALSE(Mix_PlayingMusic());
  music.Play();  // voice 4: the stream again
  EXPECT_TRUE(output->streams(4));
}

}  // namespace
}  // namespace fz
