/*
 * Emits and moves the particles of one emitter, using a named preset with the component's own
 * overrides laid over it. Play stores the merged settings and resets the clocks, so later changes
 * to the overrides wait for the next Play that restarts the effect. Update then drives simulate,
 * which ages and moves the living particles, drops the dead ones and emits new ones. Emitting and
 * playing end separately: after the last emission the effect still plays until its particles are
 * gone. sizeOf and colorOf work out a particle's look from its age and change nothing.
 */
#include "platform/nodes/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nodes/SortingLayer.h"
#include "platform/scene/ComponentRegistry.h"

namespace fz {

inline auto fzEnumNames(ParticleShape*) {
  return std::vector<std::pair<ParticleShape, std::string>>{{ParticleShape::Disc, "Disc"},
                                                            {ParticleShape::Star, "Star"},
                                                            {ParticleShape::Bubble, "Bubble"},
                                                            {ParticleShape::Puff, "Puff"},
                                                            {ParticleShape::Streak, "Streak"}};
}

// A preset file: content/particles/<name>.json, one field per setting.
FZ_REGISTER(ParticleSettings) {
  t.storedIn("particles", "particle preset")
      .field("shape", &ParticleSettings::shape)
      .field("colors", &ParticleSettings::colors)
      .field("rate", &ParticleSettings::rate)
      .field("burstCount", &ParticleSettings::burstCount)
      .field("burstInterval", &ParticleSettings::burstInterval)
      .field("burstAsShell", &ParticleSettings::burstAsShell)
      .field("burstFlash", &ParticleSettings::burstFlash)
      .field("burstRing", &ParticleSettings::burstRing)
      .field("size", &ParticleSettings::size)
      .field("endSize", &ParticleSettings::endSize)
      .field("sizeJitter", &ParticleSettings::sizeJitter)
      .field("speed", &ParticleSettings::speed)
      .field("speedJitter", &ParticleSettings::speedJitter)
      .field("spread", &ParticleSettings::spread)
      .field("direction", &ParticleSettings::direction)
      .field("area", &ParticleSettings::area)
      .field("lifetime", &ParticleSettings::lifetime)
      .field("lifetimeJitter", &ParticleSettings::lifetimeJitter)
      .field("gravity", &ParticleSettings::gravity)
      .field("drag", &ParticleSettings::drag)
      .field("wobble", &ParticleSettings::wobble)
      .field("spin", &ParticleSettings::spin)
      .field("alpha", &ParticleSettings::alpha)
      .field("fadeIn", &ParticleSettings::fadeIn)
      .field("fadeOut", &ParticleSettings::fadeOut)
      .field("stretch", &ParticleSettings::stretch)
      .field("duration", &ParticleSettings::duration)
      .field("looping", &ParticleSettings::looping)
      .field("maxParticles", &ParticleSettings::maxParticles)
      .check([](const ParticleSettings& s, std::vector<std::string>& problems) {
        const std::pair<const char*, float> lengths[] = {
            {"rate", s.rate},
            {"burstInterval", s.burstInterval},
            {"size", s.size},
            {"endSize", s.endSize},
            {"sizeJitter", s.sizeJitter},
            {"speed", s.speed},
            {"speedJitter", s.speedJitter},
            {"spread", s.spread},
            {"lifetimeJitter", s.lifetimeJitter},
            {"drag", s.drag},
            {"wobble", s.wobble},
            {"stretch", s.stretch},
            {"duration", s.duration},
            {"burstCount", static_cast<float>(s.burstCount)}};
        for (const auto& [name, value] : lengths)
          if (value < 0) problems.push_back(std::string(name) + " must not be negative");
        if (s.lifetime <= 0) problems.push_back("lifetime must be above 0");
        if (s.maxParticles < 1) problems.push_back("maxParticles must be at least 1");
        const std::pair<const char*, float> shares[] = {
            {"alpha", s.alpha}, {"fadeIn", s.fadeIn}, {"fadeOut", s.fadeOut}};
        for (const auto& [name, value] : shares)
          if (value < 0 || value > 1) problems.push_back(std::string(name) + " must be 0 to 1");
      });
}

// The scene names a preset; its settings come from that file (and are checked there).
// Only this file reads ParticlePreset fields.
template <>
struct Codec<ParticlePreset> {
  // Reads into a local record first, so out.settings keeps its earlier value when the preset
  // cannot be read; out.name is set either way.
  static void read(ParticlePreset& out, const SceneValue& v, LoadContext& ctx) {
    if (!v.is_string()) return ctx.error("expected a name, got " + std::string(v.type_name()));
    const TypeInfo* type = recordType(std::type_index(typeid(ParticleSettings)));
    out.name = v.get<std::string>();
    ParticleSettings settings;
    if (ctx.readContentRecord(type->contentFolder, out.name, type->contentKind, *type, &settings))
      out.settings = settings;
  }
  // Describes the value as the name of a ParticleSettings record, not as the settings themselves.
  static ValueShape shape() {
    return ValueShape::typed(ValueShape::Kind::ContentName,
                             std::type_index(typeid(ParticleSettings)));
  }
};

FZ_REGISTER(ParticleSystem) {
  t.field("preset", &ParticleSystem::preset)
      .field("color", &ParticleSystem::color)
      .field("colors", &ParticleSystem::colors)
      .field("rate", &ParticleSystem::rate)
      .field("size", &ParticleSystem::size)
      .field("speed", &ParticleSystem::speed)
      .field("spread", &ParticleSystem::spread)
      .field("direction", &ParticleSystem::direction)
      .field("area", &ParticleSystem::area)
      .field("lifetime", &ParticleSystem::lifetime)
      .field("gravity", &ParticleSystem::gravity)
      .field("duration", &ParticleSystem::duration)
      .field("looping", &ParticleSystem::looping)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("sortingLayerName", &ParticleSystem::sortingLayerName)
      .field("sortingOrder", &ParticleSystem::sortingOrder)
      .method("Play", &ParticleSystem::Play)
      .method("Stop", &ParticleSystem::Stop)
      .check([](const ParticleSystem& p, std::vector<std::string>& problems) {
        checkSortingLayer(p.sortingLayerName, problems);
        if (p.preset.name.empty()) problems.push_back("\"preset\" is not set");
        // An unset override takes the preset's value, so there is nothing to check here.
        auto negative = [&](const char* name, const std::optional<float>& v) {
          if (v && *v < 0) problems.push_back(std::string(name) + " must not be negative");
        };
        negative("rate", p.rate);
        negative("size", p.size);
        negative("speed", p.speed);
        negative("spread", p.spread);
        negative("duration", p.duration);
        if (p.lifetime && *p.lifetime <= 0) problems.push_back("lifetime must be above 0");
      });
}

namespace {

constexpr float kWorldPerPixel = 0.01f;  // design pixels to world units

// A vector of almost no length becomes straight up instead of being divided by zero; {3, 4}
// becomes {0.6, 0.8}.
Vec2 normalized(Vec2 v) {
  const float length = std::hypot(v.x, v.y);
  return length > 1e-6f ? Vec2{v.x / length, v.y / length} : Vec2{0, 1};
}

// Turns counter-clockwise for positive degrees: {0, 1} by 90 becomes {-1, 0}.
Vec2 rotated(Vec2 v, float degrees) {
  const float r = degrees * kDegToRad;
  return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

}  // namespace

// Lays the overrides over a copy of the preset. The tests ask whether an override is set, not what
// it holds, so a rate of 0 or looping set to false still replaces the preset's value. A list of
// colours wins over the single colour.
ParticleSettings ParticleSystem::settings() const {
  ParticleSettings s = preset.settings;
  if (!colors.empty())
    s.colors = colors;
  else if (color)
    s.colors = {*color};
  if (rate) s.rate = *rate;  // a preset made of bursts keeps them; a rate adds a steady flow
  if (size) s.size = *size;
  if (speed) s.speed = *speed;
  if (spread) s.spread = *spread;
  if (direction) s.direction = *direction;
  if (area) s.area = *area;
  if (lifetime) s.lifetime = *lifetime;
  if (gravity) s.gravity = *gravity;
  if (duration) s.duration = *duration;
  if (looping) s.looping = *looping;
  return s;
}

// Where the emitter is this frame: its world origin, its axes (rotation and mirroring, without
// length) and the world length of one design pixel at its own scale.
struct ParticleSystem::Frame {
  Vec2 origin;
  // Equal to origin in the first frame after Play, so no particles are strung along a path then.
  Vec2 previous;
  Vec2 axisX{1, 0};
  Vec2 axisY{0, 1};
  float unit = kWorldPerPixel;
};

ParticleSystem::Frame ParticleSystem::currentFrame() const {
  const Affine m = transform().worldMatrix();
  Frame f;
  f.origin = {m.tx, m.ty};
  f.previous = havePrevious_ ? previousOrigin_ : f.origin;
  f.axisX = normalized({m.a, m.b});
  f.axisY = normalized({m.c, m.d});
  const Vec3 own = transform().localScale();
  // The mean of the object's own two scale factors, without its parents' scale: factors of 2 and 1
  // give 0.01 * 1.5 = 0.015 world units a pixel. The absolute values keep a mirrored object's unit
  // positive.
  f.unit = kWorldPerPixel * (std::fabs(own.x) + std::fabs(own.y)) * 0.5f;
  return f;
}

void ParticleSystem::seedGenerator() {
  // FNV-1a of the object's path: the same effect gets the same numbers in every run.
  uint32_t hash = 2166136261u;
  for (unsigned char c : gameObject().path()) hash = (hash ^ c) * 16777619u;
  // Mixing in the path hash gives objects with different paths their own sequences under one
  // engine seed. Play seeds only once, so a replay carries on the sequence instead of repeating
  // it.
  generator_.seed(engine().seed() ^ hash);
  seeded_ = true;
}

float ParticleSystem::random01() {
  // Dropping the low 8 bits of a 32-bit draw leaves 24, which a float holds exactly. The result is
  // therefore at least 0 and always below 1; a full 32-bit value could round up to 1.
  return static_cast<float>(generator_() >> 8) * (1.0f / 16777216.0f);
}

Color ParticleSystem::pickColor() {
  if (settings_.colors.empty()) return Color::white();
  const auto count = static_cast<float>(settings_.colors.size());
  // With 3 colours a draw of 0.5 gives 1.5, so index 1. The min keeps the index in the list even
  // if the product rounds up to the count.
  const auto index = std::min(static_cast<size_t>(random01() * count), settings_.colors.size() - 1);
  return settings_.colors[index];
}

// Does nothing while the effect is still emitting or its object is inactive. Once emission has
// ended it starts afresh, even if old particles are still in the air; those stay and follow the
// newly merged gravity, drag and fades.
void ParticleSystem::Play() {
  if (playing_ && emitting_) return;
  if (!gameObject().activeInHierarchy()) return;
  if (!seeded_) seedGenerator();
  settings_ = settings();
  playing_ = emitting_ = true;
  elapsed_ = 0;
  emitDebt_ = 0;
  nextBurst_ = 0;
  // Forgets the last origin, so an effect moved while it was hidden does not string its first
  // particles from the old place.
  havePrevious_ = false;
}

// Ends emission only: particles already in the air are still advanced by simulate until their
// lifetimes run out.
void ParticleSystem::Stop() {
  emitting_ = false;
  playing_ = false;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

// As in a scene editor: an effect whose object is hidden loses its particles and stops.
void ParticleSystem::OnDisable() {
  Stop();
  particles_.clear();
}

void ParticleSystem::Update() {
  simulate(engine().time().deltaTime);
}

void ParticleSystem::simulate(float seconds) {
  // A paused frame changes nothing, not even the remembered origin.
  if (seconds <= 0) return;
  // Old particles move before new ones are made, because spawn already moves each new one through
  // its own part of the frame. Dead ones go before emission too, which frees their places under
  // maxParticles.
  for (Particle& p : particles_) advance(p, seconds);
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  const Frame frame = currentFrame();
  // Must be set before emit, since spawn calls advance, which reads unit_.
  unit_ = frame.unit;
  if (emitting_) {
    emit(frame, seconds);
    // Counted on only after emit, which treats elapsed_ as the start of this frame.
    elapsed_ += seconds;
    if (!settings_.looping && elapsed_ >= settings_.duration) emitting_ = false;
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
  previousOrigin_ = frame.origin;
  havePrevious_ = true;
}

// Changes the velocity first and then moves by the new velocity. Gravity pulls along the world's y
// axis however the emitter is turned, and a negative value lifts.
void ParticleSystem::advance(Particle& p, float seconds) const {
  const float gravityWorld = settings_.gravity * unit_;
  p.velocity.y -= gravityWorld * seconds;
  // The floor of 0 stops a particle in a long frame instead of throwing it backwards: drag 3 over
  // 0.5 s would give a factor of -0.5.
  if (settings_.drag > 0) p.velocity = p.velocity * std::max(0.0f, 1 - settings_.drag * seconds);
  Vec2 step = p.velocity * seconds;
  // The sway goes into the step and not the velocity, so it neither builds up nor is slowed by
  // drag. The random phase keeps particles from swaying together.
  if (settings_.wobble > 0)
    step.x += std::sin(p.phase + p.age * 7.0f) * settings_.wobble * unit_ * seconds;
  p.position = p.position + step;
  p.rotation += p.spin * seconds;
  p.age += seconds;
}

void ParticleSystem::emit(const Frame& frame, float seconds) {
  // A one-shot effect emits only within its duration.
  float span = seconds;
  // With a duration of 1 s, 0.95 s elapsed and a frame of 0.1 s, only 0.05 s is left to emit in.
  if (!settings_.looping) span = std::clamp(settings_.duration - elapsed_, 0.0f, seconds);

  // An interval of 0 must not get in, as nextBurst_ would never move on and the loop would not
  // end.
  if (settings_.burstCount > 0 && settings_.burstInterval > 0) {
    // A long frame may hold several bursts. The first is due at 0, and a one-shot effect has none
    // at its very end: a duration of 1 with an interval of 0.5 bursts at 0 and 0.5.
    while (nextBurst_ <= elapsed_ + span &&
           (settings_.looping || nextBurst_ < settings_.duration)) {
      emitBurst(frame);
      nextBurst_ += settings_.burstInterval;
    }
  }
  if (settings_.rate <= 0) return;
  // Carries the fraction over, so slow rates still come out right: 20 a second over 0.125 s is
  // 2.5, which makes 2 particles now and leaves 0.5, and the next such frame makes 3.
  emitDebt_ += settings_.rate * span;
  const int count = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    // Spread the frame's particles over the emitter's path and over the frame's time.
    const float along = (static_cast<float>(i) + random01()) / static_cast<float>(count);
    const Vec2 origin = frame.previous + (frame.origin - frame.previous) * along;
    // For the second of 4 particles and a draw of 0.5, along is 1.5 / 4 = 0.375: it starts 37.5%
    // of the way along the path and has already lived 62.5% of the frame.
    spawn(frame, (1 - along) * seconds, origin, settings_.direction, pickColor());
  }
}

void ParticleSystem::emitBurst(const Frame& frame) {
  if (settings_.burstAsShell) {
    // One offset moves the shell as a whole; spawn adds none to the single stars. Braces evaluate
    // left to right, so x takes the first draw.
    const Vec2 offset{randomSigned() * settings_.area.x, randomSigned() * settings_.area.y};
    spawnShell(frame,
               frame.origin + (frame.axisX * offset.x + frame.axisY * offset.y) * frame.unit);
    return;
  }
  const int count = settings_.burstCount;
  // A random first angle keeps successive rings from lining up; 8 particles then stand 45 degrees
  // apart.
  const float turn = random01() * 360.0f;
  for (int i = 0; i < count; ++i) {
    const float angle = turn + 360.0f * static_cast<float>(i) / static_cast<float>(count);
    // Without a ring all particles share the set direction, and spawn fans them out by spread.
    const Vec2 direction = settings_.burstRing ? rotated({0, 1}, angle) : settings_.direction;
    spawn(frame, 0, frame.origin, direction, pickColor());
  }
}

// A firework shell: stars thrown out evenly over a ball and seen from the side, so that they
// crowd at the rim and thin towards the middle, all of one colour, after a bright flash.
void ParticleSystem::spawnShell(const Frame& frame, Vec2 centre) {
  const Color shellColor = pickColor();
  if (settings_.burstFlash) {
    // The flash takes a place under maxParticles and may be refused. The pointer is good only
    // until the next spawn, which can move the vector's storage, so it is used up here.
    if (Particle* flash = spawn(frame, 0, centre, {0, 1}, Color{1, 0.94f, 0.55f, 1})) {
      flash->velocity = {};
      flash->shape = ParticleShape::Puff;
      flash->size *= 7;
      // A factor on the starting size: the flash grows to 1.6 times its size as it fades.
      flash->endSize = 1.6f;
      flash->lifetime = 0.22f;
      flash->spin = 0;
    }
  }
  const int count = settings_.burstCount;
  const float turn = random01() * 360.0f;
  for (int i = 0; i < count; ++i) {
    const float angle = turn + 360.0f * static_cast<float>(i) / static_cast<float>(count);
    const float height = randomSigned();
    Particle* p = spawn(frame, 0, centre, rotated({0, 1}, angle), shellColor);
    // The height is the star's place along the ball's axis, and the root is the share of its speed
    // seen from the side: height 0 keeps full speed, height 0.8 leaves 0.6. Evenly drawn heights
    // spread points evenly over a sphere.
    if (p) p->velocity = p->velocity * std::sqrt(1 - height * height);
  }
}

// `ahead` is how much of this frame the particle has already lived.
ParticleSystem::Particle* ParticleSystem::spawn(const Frame& frame, float ahead, Vec2 origin,
                                                Vec2 localDirection, Color tint) {
  // A full effect drops the new particle and draws no random numbers for it. Callers that use the
  // result must check for null.
  if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return nullptr;
  const ParticleSettings& s = settings_;
  Particle p;
  const bool shell = s.burstAsShell;
  const Vec2 offset = shell ? Vec2{} : Vec2{randomSigned() * s.area.x, randomSigned() * s.area.y};
  p.position = origin + (frame.axisX * offset.x + frame.axisY * offset.y) * frame.unit;
  // Rings and shells already have their angles, so they get only a jitter of up to 3 degrees each
  // way; otherwise a spread of 60 means up to 30 each way.
  const float angle =
      shell || s.burstRing ? randomSigned() * 3.0f : randomSigned() * s.spread * 0.5f;
  const Vec2 local = rotated(normalized(localDirection), angle);
  // Carries the direction over to the emitter's rotation and mirroring. It is normalised again
  // because the two axes need not be at right angles under a skewed transform.
  const Vec2 world = normalized(frame.axisX * local.x + frame.axisY * local.y);
  const float speed = s.speed * (1 + randomSigned() * s.speedJitter) * frame.unit;
  p.velocity = world * speed;
  // The floor keeps the lifetime above 0 whatever the jitter, as sizeOf and colorOf divide by it.
  p.lifetime = std::max(0.05f, s.lifetime * (1 + randomSigned() * s.lifetimeJitter));
  p.size = s.size * (1 + randomSigned() * s.sizeJitter) * frame.unit;
  p.endSize = s.endSize;
  p.shape = s.shape;
  p.rotation = random01() * 360.0f;
  p.spin = randomSigned() * s.spin;
  p.phase = random01() * 6.2831853f;
  p.color = tint;
  advance(p, ahead);
  particles_.push_back(p);
  // Valid only until particles_ next changes.
  return &particles_.back();
}

float ParticleSystem::sizeOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  // A particle of size 10 with an endSize of 0.5 measures 7.5 halfway through its life.
  return p.size * lerp(1.0f, p.endSize, t);
}

Color ParticleSystem::colorOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  float alpha = settings_.alpha;
  // Both fades are shares of the lifetime: with fadeIn 0.2, an age of 0.1 of the life shows half
  // the alpha. Where the two overlap their factors multiply.
  if (settings_.fadeIn > 0 && t < settings_.fadeIn) alpha *= t / settings_.fadeIn;
  // With fadeOut 0.25, a particle at 0.9 of its life keeps 0.1 / 0.25 = 0.4 of its alpha.
  if (settings_.fadeOut > 0 && t > 1 - settings_.fadeOut) alpha *= (1 - t) / settings_.fadeOut;
  Color c = p.color;
  c.a *= std::clamp(alpha, 0.0f, 1.0f);
  return c;
}

}  // namespace fz
