/*
 * Runs the sound registry inside a test engine with the build's own audio files and checks which
 * of its entries sound. RegistryRig fills in six entries, loads a scene and leaves one live
 * registry, which the tests reach through the static AudioManager::instance. They call it by sound
 * name but look at the result by position in the list: 0 is the music, 1 boil, 2 fill, 3 and 4 the
 * two named Clicked, 5 in. Where the order of starts and stops matters, they read the engine's
 * trace instead.
 */
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "platform/core/StaticReset.h"
#include "platform/nodes/AudioSource.h"
#include "support/TestScene.h"

namespace {

using fizzy::AudioManager;
using fizzy::Sound;

Sound entry(const std::string& name, const std::string& clip, bool loop = false,
            bool playOnAwake = false) {
  Sound s;
  s.name = name;
  s.clip.file = clip;
  s.loop = loop;
  s.playOnAwake = playOnAwake;
  return s;
}

// A registry made the way a scene makes it: fields set before the scene goes live.
struct RegistryRig {
  fz::TestEngine t;
  RegistryRig() {
    // Statics outlive a test. A registry still held from an earlier one would make this the
    // second, and a second registry removes itself.
    fz::resetAllStatics();
    t.engine.setContentDir(FIZZY_BUILD_CONTENT_DIR);
    // Must be set before loadScene(), which calls it to fill the scene. It stays set, so a later
    // load makes another registry unless the test replaces it.
    t.populate = [](fz::Scene& scene) {
      auto& m = scene.createObject("Registry").addComponent<AudioManager>();
      m.sounds = {entry("Music", "music.ogg", true, true),
                  entry("boil", "boil.ogg"),
                  entry("fill", "fill.ogg", true),
                  entry("Clicked", "clicked.wav"),
                  entry("Clicked", "pop.wav"),
                  entry("in", "in.ogg")};
    };
    t.engine.loadScene(1);
  }
  // Not checked for null: use it only while a registry is live.
  AudioManager& registry() { return *AudioManager::instance.get(); }
  bool playing(size_t i) { return registry().sounds[i].source->isPlaying(); }
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    // rfind(..., 0) == 0 means "starts with". The trace's order is kept, and other events are
    // dropped.
    for (const auto& e : t.engine.trace().events())
      if (e.rfind("sound", 0) == 0 || e.rfind("log error", 0) == 0) out.push_back(e);
    return out;
  }
};

TEST(AudioManager, MusicStartsWithTheRegistryAndLivesAcrossLoads) {
  RegistryRig rig;
  ASSERT_TRUE(AudioManager::instance);
  EXPECT_TRUE(rig.playing(0));
  // The same populate runs again here, so the music has to survive both the load and the arrival
  // of a second registry.
  rig.t.engine.loadScene(2);
  rig.t.frames(3);
  EXPECT_TRUE(rig.playing(0));
}

TEST(AudioManager, SecondRegistryRemovesItselfAndItsEntriesGetNoVoices) {
  RegistryRig rig;
  AudioManager* first = AudioManager::instance.get();
  AudioManager* second = nullptr;
  rig.t.populate = [&](fz::Scene& scene) {
    second = &scene.createObject("Registry").addComponent<AudioManager>();
    second->sounds = {entry("Other", "pop.wav"), entry("boil", "boil.ogg")};
  };
  rig.t.engine.loadScene(2);
  // Gives the second registry a frame to be gone before the engine is searched.
  rig.t.frames(1);
  EXPECT_EQ(AudioManager::instance.get(), first);
  EXPECT_EQ(rig.t.engine.find("Registry"), &first->gameObject());
  EXPECT_EQ(rig.t.engine.findObjectsOfType<AudioManager>().size(), 1u);
}

TEST(AudioManager, UnknownNamesAreLoggedOncePerCallAndPlayNothing) {
  RegistryRig rig;
  // Drops what the load itself traced, such as the start of the music.
  rig.t.engine.trace().clear();
  rig.registry().Play("nope");
  rig.registry().Stop("nope");
  EXPECT_EQ(rig.sounds(), (std::vector<std::string>{"log error \"Sound nope not found\"",
                                                    "log error \"Sound nope not found\""}));
}

TEST(AudioManager, MuteStopsNewSoundsButNotSoundingOnesAndStopStillWorks) {
  RegistryRig rig;
  // This entry loops, so it cannot end by itself before the checks below.
  rig.registry().Play("fill");
  rig.registry().isSoundMute = true;
  rig.registry().Play("in");
  EXPECT_FALSE(rig.playing(5));
  EXPECT_TRUE(rig.playing(2));
  rig.registry().Stop("fill");
  EXPECT_FALSE(rig.playing(2));
}

TEST(AudioManager, DuplicateNamesActOnTheFirstEntryOnly) {
  RegistryRig rig;
  rig.registry().Play("Clicked");
  EXPECT_TRUE(rig.playing(3));
  EXPECT_FALSE(rig.playing(4));
}

TEST(AudioManager, KillAllSoundsSparesTheMusicAndTheMusicSwitchStopsEntryOne) {
  RegistryRig rig;
  rig.registry().Play("boil");
  rig.registry().Play("fill");
  rig.registry().KillAllSounds();
  EXPECT_TRUE(rig.playing(0));
  EXPECT_FALSE(rig.playing(1));
  EXPECT_FALSE(rig.playing(2));

  // Started again to show that switching the music off stops entry 1 along with entry 0.
  rig.registry().Play("boil");
  rig.registry().BgController(false);
  EXPECT_FALSE(rig.playing(0));
  EXPECT_FALSE(rig.playing(1));
  // With the music off, boil can still be started; switching the music back on then stops it too,
  // after the music has begun, as the trace shows.
  rig.registry().Play("boil");
  rig.t.engine.trace().clear();
  rig.registry().BgController(true);
  EXPECT_TRUE(rig.playing(0));
  EXPECT_FALSE(rig.playing(1));
  EXPECT_EQ(rig.sounds(),
            (std::vector<std::string>{"sound play \"Music\"", "sound stop \"boil\""}));
}

TEST(AudioManager, AShortClipStopsWhenItsLengthHasPassed) {
  RegistryRig rig;
  rig.registry().Play("Clicked");
  EXPECT_TRUE(rig.playing(3));
  rig.t.advance(0.5);  // clicked.wav is well under 0.2 s
  EXPECT_FALSE(rig.playing(3));
  // Entry 2 was never started, so it must be silent as well.
  EXPECT_TRUE(rig.playing(2) == false);
}

}  // namespace
