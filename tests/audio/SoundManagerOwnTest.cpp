/*
 * Checks the scene's sound and effect player through what it leaves behind: the clip on its audio
 * source, the particle systems that are playing and the "clip play" events in the trace. PlayerRig
 * builds a scene with one player, gives it clips and a separate effect object for each effect
 * field, and runs one frame. The tests then call a method and compare, using tables of member
 * pointers where many methods follow one pattern. Most of those calls share one voice, so a new
 * clip replaces the one before.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/SoundManager_Own.h"
#include "platform/core/StaticReset.h"
#include "platform/nodes/AudioSource.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/systems/Camera.h"
#include "support/TestScene.h"

namespace {

using fizzy::SoundManager_Own;
using Player = SoundManager_Own;

// Fills only the file name, the part of the asset that the tests compare.
fz::AudioClipAsset clip(const std::string& file) {
  return {file};
}

// A player made the way a scene makes it: its fields set before the scene goes live, an audio
// source beside it, and one effect object for each of its effect fields.
struct PlayerRig {
  fz::TestEngine t;
  // One list for both building and checking. An effect field missing here would stay unset on the
  // player and go unwatched when it plays at the wrong time.
  static inline const std::vector<Player::Effect Player::*> kEffects = {
      &Player::superb_partticle,
      &Player::gud_1,
      &Player::gud_2,
      &Player::hit,
      &Player::magic_wall,
      &Player::part_thread,
      &Player::Star_1,
      &Player::Star_2,
      &Player::complete,
      &Player::fire_cracker_boom_Long,
      &Player::fire_cracker_boom,
      &Player::hit_boom,
      &Player::vfx_thin_star,
      &Player::vfx_thick_star};

  PlayerRig() {
    // Keeps static state of an earlier test, in the same process, from deciding which player is
    // the instance.
    fz::resetAllStatics();
    t.engine.setContentDir(FIZZY_BUILD_CONTENT_DIR);
    t.populate = [](fz::Scene& scene) { makePlayer(scene, "Player"); };
    t.engine.loadScene(1);
    t.frames(1);
  }

  // Static, so that the populate callbacks and the test with two players can share it. The scene
  // owns what is returned, so the reference ends with that scene.
  static Player& makePlayer(fz::Scene& scene, const std::string& name) {
    fz::GameObject& object = scene.createObject(name);
    // The player plays through a source on its own object; voice() reads that source back through
    // controller().
    object.addComponent<fz::AudioSource>();
    auto& p = object.addComponent<Player>();
    // One clip makes the outcome of a click certain, while the two pools below hold two each so
    // that a random pick has a choice.
    p.clickSound = {clip("pop.wav")};
    p.particleSounds = {clip("pop.wav"), clip("sparkle.ogg")};
    p.celebrationSounds = {clip("celebration.ogg"), clip("play.ogg")};
    // vo_shower is left out of these on purpose: the test of unset clips needs one.
    p.light_on = clip("light-on.wav");
    p.light_off = clip("light-off.wav");
    p.vo_blowr = clip("whoosh.ogg");
    p.vo_boom = clip("boom.ogg");
    int n = 0;
    for (auto field : kEffects) {
      fz::GameObject& effect = scene.createObject("Effect " + std::to_string(n++));
      // Away from the origin, so that a move to the origin can be seen in the hit boom test.
      effect.transform().setPosition({3, 2, 0});
      (p.*field) = fz::Handle<fz::ParticleSystem>(&effect.addComponent<fz::ParticleSystem>());
    }
    return p;
  }

  // Looked up by name at each call, so after a load it gives the new scene's player and not the
  // old one.
  Player& player() { return *t.engine.find("Player")->getComponent<Player>(); }
  fz::AudioSource& voice() { return *player().controller(); }
  // Counts from the making of the rig, since nothing here clears the trace.
  std::vector<std::string> clips() const {
    std::vector<std::string> out;
    for (const auto& e : t.engine.trace().events())
      if (e.rfind("clip play", 0) == 0) out.push_back(e);
    return out;
  }
};

// ---- every method plays what its name says -------------------------------------------------

struct EffectCase {
  // Called as (p.*method)(), so one loop can run methods that differ only in name.
  void (Player::*method)();
  Player::Effect Player::*effect;
};

TEST(SoundManagerOwn, EachEffectMethodPlaysItsOwnEffectAndNoOther) {
  const EffectCase cases[] = {
      {&Player::superb_part, &Player::superb_partticle},
      {&Player::P_Gud_1, &Player::gud_1},
      {&Player::P_Gud_2, &Player::gud_2},
      {&Player::P_Hit, &Player::hit},
      {&Player::P_Magic_Wall, &Player::magic_wall},
      {&Player::P_Third, &Player::part_thread},
      {&Player::P_Star_1, &Player::Star_1},
      {&Player::P_Star_2, &Player::Star_2},
      {&Player::P_Complete, &Player::complete},
      {&Player::P_Fire_Cracker_Boom_Long, &Player::fire_cracker_boom_Long},
      {&Player::P_Fire_Cracker_Boom, &Player::fire_cracker_boom},
      {&Player::P_V_FX_Thin_Star, &Player::vfx_thin_star},
      {&Player::P_V_FX_Thick_Star, &Player::vfx_thick_star},
      {&Player::P_Hit_Boom, &Player::hit_boom},
  };
  for (const EffectCase& c : cases) {
    // A new rig for each case, because an effect still playing from the case before would count as
    // a wrong one.
    PlayerRig rig;
    Player& p = rig.player();
    (p.*c.method)();
    // Goes through all the effects, so a method that also starts a second one fails too, and the
    // message names it.
    for (auto field : PlayerRig::kEffects)
      EXPECT_EQ((p.*field)->isPlaying(), field == c.effect)
          << "effect " << (p.*field)->gameObject().name;
  }
}

struct ClipCase {
  void (Player::*method)();
  const char* file;  // what the rig set on the method's clip field
};

TEST(SoundManagerOwn, EachClipMethodCutsOffTheSoundingClipAndPlaysItsOwn) {
  const ClipCase cases[] = {
      {&Player::Click_s, "pop.wav"},           {&Player::b_light_on, "light-on.wav"},
      {&Player::b_light_off, "light-off.wav"}, {&Player::v_o_blower, "whoosh.ogg"},
      {&Player::v_o_boom, "boom.ogg"},
  };
  for (const ClipCase& c : cases) {
    PlayerRig rig;
    Player& p = rig.player();
    p.Celebration_s();  // two seconds long: still sounding when the next clip comes
    // Longer than the 0.05 s allowed below, so a clip that merely went on from where the voice was
    // could not pass as a fresh start.
    rig.t.advance(0.2);
    ASSERT_TRUE(rig.voice().isPlaying());
    (p.*c.method)();
    EXPECT_EQ(rig.voice().clip.file, c.file);
    EXPECT_TRUE(rig.voice().isPlaying());
    EXPECT_LT(rig.voice().playingFor(), 0.05) << c.file << " starts from the beginning";
    // The source alone could have been given a clip without playing it; the trace shows that the
    // play was asked for, and last.
    EXPECT_EQ(rig.clips().back(), std::string("clip play \"") + c.file + "\"");
  }
}

// A clip the scene left unset plays nothing and leaves the sounding clip alone.
TEST(SoundManagerOwn, UnsetClipsAndEmptyPoolsPlayNothing) {
  PlayerRig rig;
  Player& p = rig.player();
  // Leaves a known clip on the voice. The two calls that follow must neither replace it nor add a
  // second event.
  p.Click_s();
  p.v_o_shower();  // vo_shower is not set
  p.particleSounds.clear();
  p.Part_s();
  EXPECT_EQ(rig.voice().clip.file, "pop.wav");
  EXPECT_EQ(rig.clips().size(), 1u);
}

// ---- random picks, the hit boom, stop -----------------------------------------------------

TEST(SoundManagerOwn, RandomPicksReachEveryClipAndMayRepeat) {
  PlayerRig rig;
  Player& p = rig.player();
  for (auto pick : {&Player::Part_s, &Player::Celebration_s}) {
    std::set<std::string> heard;
    int repeats = 0;
    std::string last;
    // If both clips are equally likely, 40 picks miss one of them, or never repeat, with a chance
    // of 2 in 2^40 each, so the test does not fail by luck.
    for (int i = 0; i < 40; ++i) {
      (p.*pick)();
      const std::string now = rig.voice().clip.file;
      // Adds 1 when the pick equals the one before. The first never counts, as `last` is still
      // empty.
      repeats += now == last;
      heard.insert(last = now);
    }
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_GT(repeats, 0);
  }
}

TEST(SoundManagerOwn, HitBoomGoesWhereThePointerIsAndBackThereLater) {
  PlayerRig rig;
  Player& p = rig.player();
  fz::Transform& boom = p.hit_boom->transform();
  // Moves the effect from (3, 2, 0) to the remembered point but does not start it.
  p.P_Hit_Boom_S();  // no hit yet: the origin
  EXPECT_EQ(boom.position(), (fz::Vec3{0, 0, 0}));
  EXPECT_FALSE(p.hit_boom->isPlaying());

  auto& camera = rig.t.engine.service<fz::Camera>();
  // The pointer is kept in screen units, so the world point is converted here and the player has
  // to convert it back; the checks below allow for the rounding.
  rig.t.engine.input().pointerScreen = camera.worldToScreen({-4.5f, 1.5f});
  p.P_Hit_Boom();
  EXPECT_NEAR(boom.position().x, -4.5f, 1e-3f);
  EXPECT_NEAR(boom.position().y, 1.5f, 1e-3f);
  EXPECT_TRUE(p.hit_boom->isPlaying());

  // Effect and pointer are both moved away, so only a point remembered from the last hit can bring
  // back (-4.5, 1.5). The z of 7 shows that z is set to 0 as well.
  boom.setPosition({7, 7, 7});
  rig.t.engine.input().pointerScreen = camera.worldToScreen({5, -2});
  p.P_Hit_Boom_S();  // the last hit's point, not the pointer's
  EXPECT_NEAR(boom.position().x, -4.5f, 1e-3f);
  EXPECT_NEAR(boom.position().y, 1.5f, 1e-3f);
  EXPECT_EQ(boom.position().z, 0);
}

TEST(SoundManagerOwn, StopSoundSilencesAndTheNextClickPlays) {
  PlayerRig rig;
  Player& p = rig.player();
  p.Celebration_s();
  p.StopSound();
  EXPECT_FALSE(rig.voice().isPlaying());
  // Stopping also takes the clip off the source, so the next click has to set its own again.
  EXPECT_TRUE(rig.voice().clip.empty());
  p.Click_s();
  EXPECT_TRUE(rig.voice().isPlaying());
  EXPECT_EQ(rig.voice().clip.file, "pop.wav");
}

// The sound switch of the menus mutes the registry, not this player.
TEST(SoundManagerOwn, TheRegistrysMuteDoesNotSilenceThePlayer) {
  PlayerRig rig;
  auto& registry = rig.t.make("Registry").addComponent<fizzy::AudioManager>();
  // Set before the frame runs, so the registry is already muted when the click comes.
  registry.isSoundMute = true;
  rig.t.frames(1);
  rig.player().Click_s();
  EXPECT_TRUE(rig.voice().isPlaying());
}

// ---- Instance -----------------------------------------------------------------------------

TEST(SoundManagerOwn, TheFirstLivePlayerIsTheInstance) {
  PlayerRig rig;
  Player* first = &rig.player();
  EXPECT_EQ(Player::Instance(), first);

  // Added to the running scene after the first, so it must not take over.
  Player& second = PlayerRig::makePlayer(rig.t.scene(), "Second");
  rig.t.frames(1);
  EXPECT_EQ(Player::Instance(), first);

  // A new scene: the old players are gone with theirs, so the new scene's player is the one.
  rig.t.populate = [](fz::Scene& scene) { PlayerRig::makePlayer(scene, "Player"); };
  // From here `first` and `second` belong to a scene that is gone: their addresses are compared,
  // but nothing is read through them.
  rig.t.engine.loadScene(2);
  rig.t.frames(1);
  ASSERT_NE(Player::Instance(), nullptr);
  EXPECT_NE(Player::Instance(), first);
  EXPECT_NE(Player::Instance(), &second);
  EXPECT_EQ(Player::Instance(), &rig.player());
}

}  // namespace
