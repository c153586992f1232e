#include "platform/nodes/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nodes/SortingLayer.h"
#include "platform/scene/ComponentRegistry.h"

namespace fz {

inline auto fzEnumNames(ParticlePreset*) {
  return std::vector<std::pair<ParticlePreset, std::string>>{
      {ParticlePreset::Fireworks, "fireworks"}, {ParticlePreset::Fizz, "fizz"},
      {ParticlePreset::Stream, "stream"},       {ParticlePreset::Smoke, "smoke"},
      {ParticlePreset::Sparks, "sparks"},       {ParticlePreset::Tap, "tap"}};
}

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

Color hex(uint32_t rgb, float alpha = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
          alpha};
}

Vec2 normalized(Vec2 v) {
  const float length = std::hypot(v.x, v.y);
  return length > 1e-6f ? Vec2{v.x / length, v.y / length} : Vec2{0, 1};
}

Vec2 rotated(Vec2 v, float degrees) {
  const float r = degrees * kDegToRad;
  return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

// Shells bursting at random places, each a ring of stars of one bright colour that falls
// and fades.
ParticleSettings fireworks() {
  ParticleSettings s;
  s.shape = ParticleShape::Star;
  s.colors = {hex(0xE63946), hex(0xFFD60A), hex(0x2A9D8F),
              hex(0x7B2CBF), hex(0x4CC9F0), hex(0xF3722C)};
  s.burstCount = 70;
  s.burstInterval = 0.32f;
  s.burstAsShell = true;
  s.burstFlash = true;
  s.size = 30;
  s.endSize = 0.45f;
  s.sizeJitter = 0.2f;
  s.speed = 460;
  s.speedJitter = 0.05f;
  s.spread = 360;
  s.area = {560, 260};
  s.lifetime = 1.3f;
  s.lifetimeJitter = 0.15f;
  s.gravity = 300;
  s.drag = 1.4f;
  s.spin = 180;
  s.fadeOut = 0.45f;
  s.duration = 2.0f;
  s.maxParticles = 1500;
  return s;
}

// Bubbles rising and swaying from a line at the bottom of a liquid.
ParticleSettings fizz() {
  ParticleSettings s;
  s.shape = ParticleShape::Bubble;
  s.colors = {hex(0xFFFFFF, 0.95f), hex(0xCDEFFB, 0.95f)};
  s.rate = 45;
  s.size = 22;
  s.endSize = 1.3f;
  s.sizeJitter = 0.45f;
  s.speed = 110;
  s.speedJitter = 0.35f;
  s.spread = 12;
  s.area = {70, 8};
  s.lifetime = 1.4f;
  s.lifetimeJitter = 0.3f;
  s.gravity = -70;
  s.wobble = 40;
  s.fadeIn = 0.1f;
  s.fadeOut = 0.15f;
  s.duration = 3;
  s.looping = true;
  return s;
}

// A pour: many overlapping drops leaving along the object's down axis and falling.
ParticleSettings stream() {
  ParticleSettings s;
  s.shape = ParticleShape::Disc;
  s.colors = {hex(0x4CC9F0)};
  s.rate = 140;
  s.size = 26;
  s.endSize = 0.6f;
  s.sizeJitter = 0.15f;
  s.speed = 240;
  s.speedJitter = 0.1f;
  s.spread = 5;
  s.direction = {0, -1};
  s.area = {5, 0};
  s.lifetime = 0.8f;
  s.lifetimeJitter = 0.1f;
  s.gravity = 1100;
  s.fadeOut = 0.2f;
  s.duration = 3;
  s.looping = true;
  return s;
}

// Soft grey puffs that rise slowly, grow and thin out.
ParticleSettings smoke() {
  ParticleSettings s;
  s.shape = ParticleShape::Puff;
  s.colors = {hex(0x9AA3B2), hex(0xB8BEC9), hex(0xD3D7DE)};
  s.rate = 12;
  s.size = 120;
  s.endSize = 2.8f;
  s.sizeJitter = 0.25f;
  s.speed = 150;
  s.speedJitter = 0.3f;
  s.spread = 35;
  s.area = {40, 10};
  s.lifetime = 3.2f;
  s.lifetimeJitter = 0.2f;
  s.gravity = -40;
  s.drag = 0.25f;
  s.wobble = 25;
  s.spin = 30;
  s.alpha = 0.6f;
  s.fadeIn = 0.12f;
  s.fadeOut = 0.55f;
  s.duration = 5;
  s.looping = true;
  return s;
}

// Hot streaks flying out in every direction and dropping, as from a short circuit.
ParticleSettings sparks() {
  ParticleSettings s;
  s.shape = ParticleShape::Streak;
  s.colors = {hex(0xFFD60A), hex(0xFFD166), hex(0xF3722C), hex(0xFFFFFF)};
  s.rate = 40;
  s.burstCount = 24;
  s.burstInterval = 0.5f;
  s.size = 9;
  s.endSize = 0.5f;
  s.sizeJitter = 0.2f;
  s.speed = 520;
  s.speedJitter = 0.35f;
  s.spread = 360;
  s.area = {6, 6};
  s.lifetime = 0.45f;
  s.lifetimeJitter = 0.35f;
  s.gravity = 900;
  s.drag = 1.0f;
  s.stretch = 0.045f;
  s.fadeOut = 0.3f;
  s.duration = 1.2f;
  return s;
}

// A twinkling ring around the finger: small star bursts that spread and shrink.
ParticleSettings tap() {
  ParticleSettings s;
  s.shape = ParticleShape::Star;
  s.colors = {hex(0xFFD60A), hex(0xFFFFFF)};
  s.burstCount = 10;
  s.burstInterval = 0.45f;
  s.burstRing = true;
  s.size = 36;
  s.endSize = 0.2f;
  s.sizeJitter = 0.15f;
  s.speed = 480;
  s.speedJitter = 0.1f;
  s.spread = 360;
  s.lifetime = 0.5f;
  s.lifetimeJitter = 0.1f;
  s.drag = 4;
  s.spin = 240;
  s.fadeOut = 0.4f;
  s.duration = 1;
  s.looping = true;
  return s;
}

}  // namespace

ParticleSettings ParticleSettings::forPreset(ParticlePreset preset) {
  switch (preset) {
    case ParticlePreset::Fireworks:
      return fireworks();
    case ParticlePreset::Fizz:
      return fizz();
    case ParticlePreset::Stream:
      return stream();
    case ParticlePreset::Smoke:
      return smoke();
    case ParticlePreset::Sparks:
      return sparks();
    case ParticlePreset::Tap:
      return tap();
  }
  return fireworks();
}

ParticleSettings ParticleSystem::settings() const {
  ParticleSettings s = ParticleSettings::forPreset(preset);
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
  f.unit = kWorldPerPixel * (std::fabs(own.x) + std::fabs(own.y)) * 0.5f;
  return f;
}

void ParticleSystem::seedGenerator() {
  // FNV-1a of the object's path: the same effect gets the same numbers in every run.
  uint32_t hash = 2166136261u;
  for (unsigned char c : gameObject().path()) hash = (hash ^ c) * 16777619u;
  generator_.seed(engine().seed() ^ hash);
  seeded_ = true;
}

float ParticleSystem::random01() {
  return static_cast<float>(generator_() >> 8) * (1.0f / 16777216.0f);
}

Color ParticleSystem::pickColor() {
  if (settings_.colors.empty()) return Color::white();
  const auto count = static_cast<float>(settings_.colors.size());
  const auto index = std::min(static_cast<size_t>(random01() * count), settings_.colors.size() - 1);
  return settings_.colors[index];
}

void ParticleSystem::Play() {
  if (playing_ && emitting_) return;
  if (!gameObject().activeInHierarchy()) return;
  if (!seeded_) seedGenerator();
  settings_ = settings();
  playing_ = emitting_ = true;
  elapsed_ = 0;
  emitDebt_ = 0;
  nextBurst_ = 0;
  havePrevious_ = false;
}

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
  if (seconds <= 0) return;
  for (Particle& p : particles_) advance(p, seconds);
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  const Frame frame = currentFrame();
  unit_ = frame.unit;
  if (emitting_) {
    emit(frame, seconds);
    elapsed_ += seconds;
    if (!settings_.looping && elapsed_ >= settings_.duration) emitting_ = false;
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
  previousOrigin_ = frame.origin;
  havePrevious_ = true;
}

void ParticleSystem::advance(Particle& p, float seconds) const {
  const float gravityWorld = settings_.gravity * unit_;
  p.velocity.y -= gravityWorld * seconds;
  if (settings_.drag > 0) p.velocity = p.velocity * std::max(0.0f, 1 - settings_.drag * seconds);
  Vec2 step = p.velocity * seconds;
  if (settings_.wobble > 0)
    step.x += std::sin(p.phase + p.age * 7.0f) * settings_.wobble * unit_ * seconds;
  p.position = p.position + step;
  p.rotation += p.spin * seconds;
  p.age += seconds;
}

void ParticleSystem::emit(const Frame& frame, float seconds) {
  // A one-shot effect emits only within its duration.
  float span = seconds;
  if (!settings_.looping) span = std::clamp(settings_.duration - elapsed_, 0.0f, seconds);

  if (settings_.burstCount > 0 && settings_.burstInterval > 0) {
    while (nextBurst_ <= elapsed_ + span &&
           (settings_.looping || nextBurst_ < settings_.duration)) {
      emitBurst(frame);
      nextBurst_ += settings_.burstInterval;
    }
  }
  if (settings_.rate <= 0) return;
  emitDebt_ += settings_.rate * span;
  const int count = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    // Spread the frame's particles over the emitter's path and over the frame's time.
    const float along = (static_cast<float>(i) + random01()) / static_cast<float>(count);
    const Vec2 origin = frame.previous + (frame.origin - frame.previous) * along;
    spawn(frame, (1 - along) * seconds, origin, settings_.direction, pickColor());
  }
}

void ParticleSystem::emitBurst(const Frame& frame) {
  if (settings_.burstAsShell) {
    const Vec2 offset{randomSigned() * settings_.area.x, randomSigned() * settings_.area.y};
    spawnShell(frame,
               frame.origin + (frame.axisX * offset.x + frame.axisY * offset.y) * frame.unit);
    return;
  }
  const int count = settings_.burstCount;
  const float turn = random01() * 360.0f;
  for (int i = 0; i < count; ++i) {
    const float angle = turn + 360.0f * static_cast<float>(i) / static_cast<float>(count);
    const Vec2 direction = settings_.burstRing ? rotated({0, 1}, angle) : settings_.direction;
    spawn(frame, 0, frame.origin, direction, pickColor());
  }
}

// A firework shell: stars thrown out evenly over a ball and seen from the side, so that they
// crowd at the rim and thin towards the middle, all of one colour, after a bright flash.
void ParticleSystem::spawnShell(const Frame& frame, Vec2 centre) {
  const Color shellColor = pickColor();
  if (settings_.burstFlash) {
    if (Particle* flash = spawn(frame, 0, centre, {0, 1}, Color{1, 0.94f, 0.55f, 1})) {
      flash->velocity = {};
      flash->shape = ParticleShape::Puff;
      flash->size *= 7;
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
    if (p) p->velocity = p->velocity * std::sqrt(1 - height * height);
  }
}

// `ahead` is how much of this frame the particle has already lived.
ParticleSystem::Particle* ParticleSystem::spawn(const Frame& frame, float ahead, Vec2 origin,
                                                Vec2 localDirection, Color tint) {
  if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return nullptr;
  const ParticleSettings& s = settings_;
  Particle p;
  const bool shell = s.burstAsShell;
  const Vec2 offset = shell ? Vec2{} : Vec2{randomSigned() * s.area.x, randomSigned() * s.area.y};
  p.position = origin + (frame.axisX * offset.x + frame.axisY * offset.y) * frame.unit;
  const float angle =
      shell || s.burstRing ? randomSigned() * 3.0f : randomSigned() * s.spread * 0.5f;
  const Vec2 local = rotated(normalized(localDirection), angle);
  const Vec2 world = normalized(frame.axisX * local.x + frame.axisY * local.y);
  const float speed = s.speed * (1 + randomSigned() * s.speedJitter) * frame.unit;
  p.velocity = world * speed;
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
  return &particles_.back();
}

float ParticleSystem::sizeOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return p.size * lerp(1.0f, p.endSize, t);
}

Color ParticleSystem::colorOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  float alpha = settings_.alpha;
  if (settings_.fadeIn > 0 && t < settings_.fadeIn) alpha *= t / settings_.fadeIn;
  if (settings_.fadeOut > 0 && t > 1 - settings_.fadeOut) alpha *= (1 - t) / settings_.fadeOut;
  Color c = p.color;
  c.a *= std::clamp(alpha, 0.0f, 1.0f);
  return c;
}

}  // namespace fz
