#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/scene/Assets.h"

namespace fz {
class AudioSource;
class ParticleSystem;
}  // namespace fz

namespace fizzy {

// Plays particle effects and clips when a scene's controls or animations call its methods (no
// game code calls it). Its clips play one at a time on the audio source of its own object, so
// a new clip cuts off the one sounding; the sound switch of the menus does not silence them,
// the pause panel's listener volume does.
class SoundManager_Own : public fz::Component {
 public:
  using Clip = fz::AudioClipAsset;
  using Effect = fz::Handle<fz::ParticleSystem>;

  // The first player that started and is still alive (its scene not unloaded), or null.
  static SoundManager_Own* Instance() { return instance_.get(); }

  std::vector<Clip> clickSound;         // element 0 is the click
  std::vector<Clip> particleSounds;     // Part_s() picks one at random
  std::vector<Clip> celebrationSounds;  // Celebration_s() picks one at random
  Clip TelePhone, printer;              // carried for the scenes; nothing plays them
  Clip light_on, light_off, vo_blowr, vo_boom, vo_dust_remover, vo_paintbrush, vo_shower,
      vo_spider_boom, vo_spounge, vo_viper, vo_pluck_leaves, vo_put_strawberry;
  Effect superb_partticle, gud_1, gud_2, hit, magic_wall, part_thread, Star_1, Star_2, complete,
      fire_cracker_boom_Long, fire_cracker_boom, hit_boom, vfx_thin_star, vfx_thick_star;

  void Awake() override;
  void Start() override;

  // Effects.
  void superb_part();
  void P_Gud_1();
  void P_Gud_2();
  void P_Hit();
  void P_Magic_Wall();
  void P_Third();
  void P_Star_1();
  void P_Star_2();
  void P_Complete();
  void P_Fire_Cracker_Boom_Long();
  void P_Fire_Cracker_Boom();
  void P_V_FX_Thin_Star();
  void P_V_FX_Thick_Star();
  void P_Hit_Boom();    // hit_boom where the pointer is
  void P_Hit_Boom_S();  // hit_boom back to the last pointer point, not played

  // Clips.
  void Click_s();
  void Part_s();
  void Celebration_s();
  void b_light_on();
  void b_light_off();
  void v_o_blower();
  void v_o_boom();
  void v_o_dust_remover();
  void v_o_dust_paint_brush();
  void v_o_shower();
  void v_o_spider();
  void v_o_spounge();
  void v_o_viper();
  void v_o_pluck_leaves();
  void v_o_put_strawberry();
  void StopSound();

  // The voice every clip plays on (null before the player starts or without an audio source).
  fz::AudioSource* controller() const { return Controller.get(); }

 private:
  friend struct SoundManagerOwnReset;
  void playClip(const Clip& clip);
  void playRandom(const std::vector<Clip>& clips);
  void placeHitBoom();

  static fz::Handle<SoundManager_Own> instance_;
  fz::Handle<fz::AudioSource> Controller;
  fz::Vec3 pos;  // the world point of the last P_Hit_Boom()
};

}  // namespace fizzy
