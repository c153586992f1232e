#pragma once
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fz {

// The picture one particle is drawn with.
enum class ParticleShape { Disc, Star, Bubble, Puff, Streak };

// How an effect behaves: what a preset file of content/particles/ gives (each field a setting
// below; one left out keeps its value here) and the scene's fields may change. Lengths are in
// design pixels (a hundredth of a world unit), speeds in pixels per second, gravity in pixels
// per second squared pulling down (negative rises), angles in degrees.
struct ParticleSettings {
  ParticleShape shape = ParticleShape::Disc;
  std::vector<Color> colors;
  float rate = 0;             // particles per second while emitting
  int burstCount = 0;         // particles per burst (0: no bursts)
  float burstInterval = 0;    // seconds between bursts; the first comes at the start
  bool burstAsShell = false;  // a burst is a firework shell: one colour, a ball, a random place
  bool burstFlash = false;    // a shell starts with a short bright flash at its centre
  bool burstRing = false;     // a burst leaves evenly all round, as a ring
  float size = 10;            // diameter at birth
  float endSize = 1;          // diameter at death, as a factor of the birth size
  float sizeJitter = 0;       // birth size varies by up to this factor either way
  float speed = 100;
  float speedJitter = 0;  // factor either way
  float spread = 0;       // full angle of the cone particles leave in
  Vec2 direction{0, 1};   // in the object's own axes
  Vec2 area;              // half-extents of the box particles (or shells) start in
  float lifetime = 1;
  float lifetimeJitter = 0;  // factor either way
  float gravity = 0;
  float drag = 0;    // share of the velocity lost per second
  float wobble = 0;  // sideways sway, pixels per second
  float spin = 0;    // degrees per second either way
  float alpha = 1;
  float fadeIn = 0;      // share of the life spent appearing
  float fadeOut = 0.3f;  // share of the life spent disappearing
  float stretch = 0;     // streaks: seconds of velocity added to the length
  float duration = 1;    // seconds of emission of one play
  bool looping = false;
  int maxParticles = 1000;
};

// A named look: content/particles/<name>.json, as the scene names it ("fireworks", "fizz").
struct ParticlePreset {
  std::string name;  // empty: none chosen, the plain settings above
  ParticleSettings settings;
};

// A particle effect: play, stop, is playing. The scene names a preset and may change its look
// with the fields below (left out, each takes the preset's value). Particles live in world space
// (a moving emitter leaves a trail), are simulated on the scaled clock (a pause freezes them)
// and draw by the effect's own sorting layer and order. Random choices come from a generator of
// the effect's own, seeded from the engine's seed and the object's path, so that a run is
// repeatable whatever else draws random numbers.
class ParticleSystem : public Component {
 public:
  struct Particle {
    Vec2 position;  // world units
    Vec2 velocity;  // world units per second
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;  // world units at birth
    float rotation = 0;
    float spin = 0;
    float phase = 0;  // of the wobble
    Color color;
    ParticleShape shape = ParticleShape::Disc;
    float endSize = 1;  // diameter at death as a factor of the birth size
  };

  ParticlePreset preset;
  std::optional<Color> color;  // one colour for every particle
  std::vector<Color> colors;   // particles pick among these (wins over color)
  std::optional<float> rate;
  std::optional<float> size;
  std::optional<float> speed;
  std::optional<float> spread;
  std::optional<Vec2> direction;
  std::optional<Vec2> area;
  std::optional<float> lifetime;
  std::optional<float> gravity;
  std::optional<float> duration;
  std::optional<bool> looping;
  bool playOnAwake = false;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  void Play();
  void Stop();
  // From Play() until Stop(), or until a one-shot effect has emitted for its duration and its
  // last particle has died.
  bool isPlaying() const { return playing_; }
  // Whether new particles are still being made (false after Stop or a one-shot's duration).
  bool isEmitting() const { return emitting_; }
  void Clear() { particles_.clear(); }

  // The preset with the scene's changes applied.
  ParticleSettings settings() const;
  const ParticleSettings& activeSettings() const { return settings_; }
  const std::vector<Particle>& particles() const { return particles_; }
  // Diameter (world units) and colour of a particle now, fades and growth included.
  float sizeOf(const Particle& p) const;
  Color colorOf(const Particle& p) const;

  // Advances the effect by scaled seconds (Update does this every frame).
  void simulate(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Frame;
  void emit(const Frame& frame, float seconds);
  void emitBurst(const Frame& frame);
  Particle* spawn(const Frame& frame, float ahead, Vec2 origin, Vec2 localDirection, Color tint);
  void spawnShell(const Frame& frame, Vec2 centre);
  void advance(Particle& p, float seconds) const;
  Frame currentFrame() const;
  float random01();
  float randomSigned() { return random01() * 2 - 1; }
  Color pickColor();
  void seedGenerator();

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  std::mt19937 generator_;
  bool seeded_ = false;
  bool playing_ = false;
  bool emitting_ = false;
  float elapsed_ = 0;
  float emitDebt_ = 0;
  float nextBurst_ = 0;
  bool havePrevious_ = false;
  float unit_ = 0.01f;  // world units per design pixel at the effect's own scale
  Vec2 previousOrigin_;
};

}  // namespace fz
