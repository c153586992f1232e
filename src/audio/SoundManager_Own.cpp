/*
 * Offers the scene parameterless methods that start either a particle effect or a sound clip.
 * Clips all pass through playClip onto the single AudioSource that Start looks up on the same
 * object, so a new clip cuts off the one before it, and nothing sounds until Start has run.
 * Particle effects go through the local play helper and do not touch that voice. The hit effect
 * also has a remembered position, pos, which P_Hit_Boom sets and P_Hit_Boom_S reuses.
 */
#include "audio/SoundManager_Own.h"

#include <random>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Transform.h"
#include "platform/nodes/AudioSource.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/systems/Camera.h"

namespace fizzy {

fz::Handle<SoundManager_Own> SoundManager_Own::instance_;

struct SoundManagerOwnReset {
  static void reset() { SoundManager_Own::instance_.reset(); }
};
// Once the handle is cleared, the next player to wake takes the slot, since Awake fills only an
// empty one.
FZ_STATIC_RESET(SoundManager_Own) {
  SoundManagerOwnReset::reset();
}

FZ_REGISTER(SoundManager_Own) {
  using P = SoundManager_Own;
  // The registry knows members by these strings, not by their C++ identifiers. Some spellings are
  // unusual, such as "superb_partticle", and have to match whatever refers to them.
  t.field("clickSound", &P::clickSound)
      .field("particleSounds", &P::particleSounds)
      .field("celebrationSounds", &P::celebrationSounds)
      .field("TelePhone", &P::TelePhone)
      .field("printer", &P::printer)
      .field("light_on", &P::light_on)
      .field("light_off", &P::light_off)
      .field("vo_blowr", &P::vo_blowr)
      .field("vo_boom", &P::vo_boom)
      .field("vo_dust_remover", &P::vo_dust_remover)
      .field("vo_paintbrush", &P::vo_paintbrush)
      .field("vo_shower", &P::vo_shower)
      .field("vo_spider_boom", &P::vo_spider_boom)
      .field("vo_spounge", &P::vo_spounge)
      .field("vo_viper", &P::vo_viper)
      .field("vo_pluck_leaves", &P::vo_pluck_leaves)
      .field("vo_put_strawberry", &P::vo_put_strawberry)
      .field("superb_partticle", &P::superb_partticle)
      .field("gud_1", &P::gud_1)
      .field("gud_2", &P::gud_2)
      .field("hit", &P::hit)
      .field("magic_wall", &P::magic_wall)
      .field("part_thread", &P::part_thread)
      .field("Star_1", &P::Star_1)
      .field("Star_2", &P::Star_2)
      .field("complete", &P::complete)
      .field("fire_cracker_boom_Long", &P::fire_cracker_boom_Long)
      .field("fire_cracker_boom", &P::fire_cracker_boom)
      .field("hit_boom", &P::hit_boom)
      .field("vfx_thin_star", &P::vfx_thin_star)
      .field("vfx_thick_star", &P::vfx_thick_star)
      .method("superb_part", &P::superb_part)
      .method("P_Gud_1", &P::P_Gud_1)
      .method("P_Gud_2", &P::P_Gud_2)
      .method("P_Hit", &P::P_Hit)
      .method("P_Magic_Wall", &P::P_Magic_Wall)
      .method("P_Third", &P::P_Third)
      .method("P_Star_1", &P::P_Star_1)
      .method("P_Star_2", &P::P_Star_2)
      .method("P_Complete", &P::P_Complete)
      .method("P_Fire_Cracker_Boom_Long", &P::P_Fire_Cracker_Boom_Long)
      .method("P_Fire_Cracker_Boom", &P::P_Fire_Cracker_Boom)
      .method("P_V_FX_Thin_Star", &P::P_V_FX_Thin_Star)
      .method("P_V_FX_Thick_Star", &P::P_V_FX_Thick_Star)
      .method("P_Hit_Boom", &P::P_Hit_Boom)
      .method("P_Hit_Boom_S", &P::P_Hit_Boom_S)
      .method("Click_s", &P::Click_s)
      .method("Part_s", &P::Part_s)
      .method("Celebration_s", &P::Celebration_s)
      .method("b_light_on", &P::b_light_on)
      .method("b_light_off", &P::b_light_off)
      .method("v_o_blower", &P::v_o_blower)
      .method("v_o_boom", &P::v_o_boom)
      .method("v_o_dust_remover", &P::v_o_dust_remover)
      .method("v_o_dust_paint_brush", &P::v_o_dust_paint_brush)
      .method("v_o_shower", &P::v_o_shower)
      .method("v_o_spider", &P::v_o_spider)
      .method("v_o_spounge", &P::v_o_spounge)
      .method("v_o_viper", &P::v_o_viper)
      .method("v_o_pluck_leaves", &P::v_o_pluck_leaves)
      .method("v_o_put_strawberry", &P::v_o_put_strawberry)
      .method("StopSound", &P::StopSound)
      .check([](const P& player, std::vector<std::string>& problems) {
        // Without this source Controller stays empty and playClip returns early, so every clip
        // would be silent with no message.
        if (!player.gameObject().getComponent<fz::AudioSource>())
          problems.push_back("the effect player needs an AudioSource on its own object");
        // Only the three lists are checked, because an empty one makes its method do nothing. The
        // single clips may be left unset, which playClip accepts.
        const std::pair<const char*, const std::vector<P::Clip>*> pools[] = {
            {"clickSound", &player.clickSound},
            {"particleSounds", &player.particleSounds},
            {"celebrationSounds", &player.celebrationSounds}};
        for (const auto& [name, clips] : pools)
          if (clips->empty()) problems.push_back(std::string("\"") + name + "\" needs a clip");
      });
}

namespace {
// An effect that is unset or already gone reads as null and is skipped, so the methods below need
// no checks of their own.
void play(const SoundManager_Own::Effect& effect) {
  if (fz::ParticleSystem* e = effect.get()) e->Play();
}
}  // namespace

// A player from a scene that has been unloaded is gone, and so reads as no player.
void SoundManager_Own::Awake() {
  // The first live player keeps the slot. A later one is not destroyed and its own methods still
  // work; it just does not become the instance.
  if (!instance_) instance_ = this;
}

void SoundManager_Own::Start() {
  // Taken from the player's own object. If there is none, the handle stays empty and the clip
  // methods do nothing.
  Controller = gameObject().getComponent<fz::AudioSource>();
}

void SoundManager_Own::superb_part() {
  play(superb_partticle);
}
void SoundManager_Own::P_Gud_1() {
  play(gud_1);
}
void SoundManager_Own::P_Gud_2() {
  play(gud_2);
}
void SoundManager_Own::P_Hit() {
  play(hit);
}
void SoundManager_Own::P_Magic_Wall() {
  play(magic_wall);
}
// Plays part_thread, although the method's name suggests another field.
void SoundManager_Own::P_Third() {
  play(part_thread);
}
void SoundManager_Own::P_Star_1() {
  play(Star_1);
}
void SoundManager_Own::P_Star_2() {
  play(Star_2);
}
void SoundManager_Own::P_Complete() {
  play(complete);
}
void SoundManager_Own::P_Fire_Cracker_Boom_Long() {
  play(fire_cracker_boom_Long);
}
void SoundManager_Own::P_Fire_Cracker_Boom() {
  play(fire_cracker_boom);
}
void SoundManager_Own::P_V_FX_Thin_Star() {
  play(vfx_thin_star);
}
void SoundManager_Own::P_V_FX_Thick_Star() {
  play(vfx_thick_star);
}

void SoundManager_Own::P_Hit_Boom() {
  // The pointer is in screen coordinates and the effect is placed in world ones, so the camera
  // converts between them.
  const fz::Vec2 world =
      engine().service<fz::Camera>().screenToWorld(engine().input().pointerScreen);
  // Stored as a member so that P_Hit_Boom_S can return to the same point later.
  pos = {world.x, world.y, 0};
  // Moved before it is played, so that the effect starts at the pointer and not where it was last
  // used.
  placeHitBoom();
  play(hit_boom);
}

// Only moves the effect to the last stored point; it neither reads the pointer nor starts playing.
void SoundManager_Own::P_Hit_Boom_S() {
  placeHitBoom();
}

void SoundManager_Own::placeHitBoom() {
  // Sets the world position with z at 0, and does nothing if the effect is unset or gone.
  if (fz::ParticleSystem* boom = hit_boom.get()) boom->transform().setPosition({pos.x, pos.y, 0});
}

void SoundManager_Own::Click_s() {
  // Only the first clip of the list is used here; the other two lists are picked from at random.
  if (!clickSound.empty()) playClip(clickSound[0]);
}
void SoundManager_Own::Part_s() {
  playRandom(particleSounds);
}
void SoundManager_Own::Celebration_s() {
  playRandom(celebrationSounds);
}
void SoundManager_Own::b_light_on() {
  playClip(light_on);
}
// Shares the voice with b_light_on, so a quick switch off cuts the earlier sound short.
void SoundManager_Own::b_light_off() {
  playClip(light_off);
}
void SoundManager_Own::v_o_blower() {
  playClip(vo_blowr);
}
void SoundManager_Own::v_o_boom() {
  playClip(vo_boom);
}
void SoundManager_Own::v_o_dust_remover() {
  playClip(vo_dust_remover);
}
// Plays vo_paintbrush; the dust remover has its own method above.
void SoundManager_Own::v_o_dust_paint_brush() {
  playClip(vo_paintbrush);
}
void SoundManager_Own::v_o_shower() {
  playClip(vo_shower);
}
void SoundManager_Own::v_o_spider() {
  playClip(vo_spider_boom);
}
void SoundManager_Own::v_o_spounge() {
  playClip(vo_spounge);
}
void SoundManager_Own::v_o_viper() {
  playClip(vo_viper);
}
void SoundManager_Own::v_o_pluck_leaves() {
  playClip(vo_pluck_leaves);
}
void SoundManager_Own::v_o_put_strawberry() {
  playClip(vo_put_strawberry);
}

// Each pick is on its own: two in a row may give the same clip.
void SoundManager_Own::playRandom(const std::vector<Clip>& clips) {
  // Needed before the range is built: for an empty list size() - 1 would wrap round to the largest
  // size_t and the index would fall outside the list.
  if (clips.empty()) return;
  // Both ends are included, so three clips give 0, 1 or 2.
  std::uniform_int_distribution<std::size_t> pick(0, clips.size() - 1);
  // Draws from the engine's generator rather than one of its own, so each pick also advances that
  // shared sequence.
  playClip(clips[pick(engine().random())]);
}

// One voice: the new clip replaces whatever is sounding. A clip the scene left unset plays
// nothing (and leaves the sounding one alone).
void SoundManager_Own::playClip(const Clip& clip) {
  fz::AudioSource* voice = Controller.get();
  // Tested before Stop, which is what lets an unset clip leave the current sound running.
  if (!voice || clip.empty()) return;
  voice->Stop();
  voice->clip = clip;
  voice->Play();
  // Traced by file name, since clips here have no registry name, and only once a clip has really
  // been handed to the voice.
  engine().trace().event("clip play " + fz::Trace::quote(clip.file));
}

void SoundManager_Own::StopSound() {
  fz::AudioSource* voice = Controller.get();
  if (!voice) return;
  voice->Stop();
  // Clearing the clip leaves the source with nothing to replay; the next playClip sets a new one
  // before it plays.
  voice->clip = {};
}

}  // namespace fizzy
