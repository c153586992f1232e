/*
 * Checks a particle effect from both ends: how it behaves while frames run, and how its settings
 * arrive from content files. The first half builds a Rig, which loads a shipped preset, runs one
 * frame, then plays the effect for a set time before a test reads its particles. The second half
 * writes scenes and presets into a temporary content folder, loads them with SceneLoader and looks
 * at the resulting component or at the error texts. Both halves read the build's shipped presets,
 * so a change to those JSON files can shift the counts, sizes and times expected here.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/nodes/Canvas.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/scene/SceneLoader.h"
#include "support/TestScene.h"

namespace fz {
namespace {

namespace fs = std::filesystem;
using Particles = std::vector<ParticleSystem::Particle>;

// A preset as the game ships it: content/particles/<name>.json of the build.
ParticlePreset shipped(const std::string& name) {
  // The settings start at their defaults and the record is read over them.
  ParticlePreset preset{name, {}};
  const auto errors = SceneLoader(FIZZY_BUILD_CONTENT_DIR).readContentRecord(name, preset.settings);
  // The streamed part runs only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  return preset;
}

// Member order matters: t is built first because object and effect are references to things made
// in it.
struct Rig {
  TestEngine t;
  GameObject& object = t.make("Effect");
  ParticleSystem& effect = object.addComponent<ParticleSystem>();

  // The seed is set before the first frame and before Play(), so that an effect's random choices
  // follow from it.
  explicit Rig(const std::string& preset, unsigned seed = 7) {
    t.engine.setSeed(seed);
    effect.preset = shipped(preset);
    t.frames(1);
  }
  // Time is counted from Play(), so the particles a test reads afterwards are those of an effect
  // that has run for this many seconds.
  void play(double seconds) {
    effect.Play();
    t.advance(seconds);
  }
};

float distance(Vec2 a, Vec2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// ---- repeatable, frozen by a pause ------------------------------------------------------------

std::vector<float> fingerprint(unsigned seed, int otherDraws) {
  // A fresh engine for each fingerprint, so nothing but the seed and the extra draws can differ
  // between two calls.
  Rig rig("fireworks", seed);
  // These draws come after seeding and before Play(). If the effect took its numbers straight from
  // the engine's shared generator, 25 extra draws would shift every value that follows.
  for (int i = 0; i < otherDraws; ++i) rig.t.engine.random()();  // clip picks and the like
  rig.play(1.0);
  std::vector<float> values;
  // Three floats per particle in list order, so comparing two fingerprints compares the particle
  // count and order as well as the values.
  for (const auto& p : rig.effect.particles()) {
    values.push_back(p.position.x);
    values.push_back(p.position.y);
    values.push_back(p.color.r);
  }
  return values;
}

TEST(ParticleRandomness, SameSeedSameEffectWhateverElseDrawsRandomNumbers) {
  const auto first = fingerprint(7, 0);
  // Two effects that made nothing would compare equal, so an empty fingerprint has to stop the
  // test here.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(fingerprint(7, 0), first);
  EXPECT_EQ(fingerprint(7, 25), first);
  EXPECT_NE(fingerprint(8, 0), first);
}

TEST(ParticleTime, APauseFreezesEveryParticleAndTheEmission) {
  Rig rig("smoke");
  rig.play(1.0);
  // A copy, so the frames that follow cannot change what is compared.
  const Particles before = rig.effect.particles();
  ASSERT_FALSE(before.empty());
  // With a time scale of 0 the two seconds below still run frames, but no effect time passes: no
  // particle moves, ages, dies or is born.
  rig.t.engine.time().timeScale = 0;
  rig.t.advance(2.0);
  const Particles& after = rig.effect.particles();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].position, before[i].position);
    EXPECT_EQ(after[i].age, before[i].age);
  }
  // A single frame at normal speed must move the first particle again, which shows the pause left
  // the effect resumable.
  rig.t.engine.time().timeScale = 1;
  rig.t.frames(1);
  EXPECT_NE(rig.effect.particles().front().position, before.front().position);
}

// A steady flow makes as many particles as its rate says, however the frames fall.
TEST(ParticleTime, TheRateIsKeptOverTime) {
  Rig rig("smoke");
  // Fields set on the component win over the preset. At 50 a second for 1 second about 50
  // particles are due, and a lifetime of 10 seconds means none has died by the count. The
  // tolerance of 2 leaves room for how the frames fall.
  rig.effect.rate = 50.0f;
  rig.effect.lifetime = 10.0f;
  rig.play(1.0);
  EXPECT_NEAR(static_cast<double>(rig.effect.particles().size()), 50.0, 2.0);
}

// ---- play, stop, is playing -----------------------------------------------------------------

TEST(ParticlePlaying, AOneShotPlaysForItsDurationThenUntilItsLastParticleDies) {
  // The checks fall at 1.0, 1.3 and 2.3 seconds after Play(). Emission ends at 1.2, so it is on at
  // the first and off at the second. The last spark is gone before 1.2 + 0.7 = 1.9, so at the
  // third nothing is left.
  Rig rig("sparks");  // one-shot: 1.2 s of emission, particles live < 0.7 s
  EXPECT_FALSE(rig.effect.isPlaying());
  rig.play(1.0);
  EXPECT_TRUE(rig.effect.isPlaying());
  EXPECT_TRUE(rig.effect.isEmitting());
  rig.t.advance(0.3);
  EXPECT_FALSE(rig.effect.isEmitting());
  EXPECT_TRUE(rig.effect.isPlaying());  // its last sparks are still flying
  rig.t.advance(1.0);
  EXPECT_FALSE(rig.effect.isPlaying());
  EXPECT_TRUE(rig.effect.particles().empty());
  rig.play(0.1);  // and it can play again
  EXPECT_TRUE(rig.effect.isPlaying());
  EXPECT_FALSE(rig.effect.particles().empty());
}

// Unlike a one-shot that runs out, a stopped loop reports isPlaying() false at once, although its
// particles are still on the screen.
TEST(ParticlePlaying, ALoopPlaysUntilStoppedAndItsParticlesThenFadeOut) {
  Rig rig("fizz");
  rig.play(10.0);
  EXPECT_TRUE(rig.effect.isPlaying());
  const size_t flowing = rig.effect.particles().size();
  EXPECT_GT(flowing, 20u);
  rig.effect.Stop();
  EXPECT_FALSE(rig.effect.isPlaying());
  rig.t.frames(1);
  EXPECT_FALSE(rig.effect.particles().empty());  // no new ones, the old ones live on
  // At most as many as before, since some may reach the end of their life in this very frame.
  EXPECT_LE(rig.effect.particles().size(), flowing);
  // Three seconds is longer than the remaining life of any bubble here, so the list must have
  // emptied by itself.
  rig.t.advance(3.0);
  EXPECT_TRUE(rig.effect.particles().empty());
  EXPECT_FALSE(rig.effect.isPlaying());
}

TEST(ParticlePlaying, HiddenEffectsIgnorePlayAndLoseTheirParticles) {
  Rig rig("stream");
  rig.play(0.5);
  ASSERT_FALSE(rig.effect.particles().empty());
  // No frame runs between hiding the object and the checks: the particles have to go within
  // setActive() itself.
  rig.object.setActive(false);
  EXPECT_TRUE(rig.effect.particles().empty());
  EXPECT_FALSE(rig.effect.isPlaying());
  // A Play() on a hidden object is dropped, not kept for later: after the object shows again, half
  // a second brings no particles.
  rig.effect.Play();
  EXPECT_FALSE(rig.effect.isPlaying());
  rig.object.setActive(true);
  rig.t.advance(0.5);
  EXPECT_TRUE(rig.effect.particles().empty());
}

TEST(ParticlePlaying, PlayOnAwakeStartsWhenTheObjectShows) {
  TestEngine t;
  GameObject& object = t.make("Effect");
  // Hidden before the component is added, so that the preset and playOnAwake are in place by the
  // time the object first shows.
  object.setActive(false);
  auto& effect = object.addComponent<ParticleSystem>();
  effect.preset = shipped("fizz");
  effect.playOnAwake = true;
  t.frames(2);
  EXPECT_FALSE(effect.isPlaying());
  // The effect must be playing as soon as setActive() returns, with no frame in between.
  object.setActive(true);
  EXPECT_TRUE(effect.isPlaying());
}

// ---- each preset looks like what it is named -------------------------------------------------

struct PresetCase {
  // Becomes the last part of the test's name, so it must be unique in the suite and hold only
  // letters, digits or underscores.
  const char* name;
  const char* preset;
  // How long the effect plays before the check, chosen per preset: a burst such as sparks is
  // looked at early, while smoke needs time to grow.
  double seconds;
  std::function<void(const ParticleSystem&, const Particles&)> check;
};

class PresetLooks : public testing::TestWithParam<PresetCase> {};

TEST_P(PresetLooks, MoveAndGrowAsTheirNameSays) {
  const PresetCase& c = GetParam();
  Rig rig(c.preset);
  rig.play(c.seconds);
  // An assertion rather than an expectation, because some checks read the first or lowest particle
  // and need a list that is not empty.
  ASSERT_GT(rig.effect.particles().size(), 5u);
  c.check(rig.effect, rig.effect.particles());
}

// Returns a signed int so that the counts compare with plain integer literals.
int countIf(const Particles& ps, const std::function<bool(const ParticleSystem::Particle&)>& f) {
  return static_cast<int>(std::count_if(ps.begin(), ps.end(), f));
}

// The bounds are loose on purpose of form only: they hold the direction, spread and shape of a
// preset, not exact values, so small tuning of a preset file can pass while a change of character
// fails.
INSTANTIATE_TEST_SUITE_P(
    Particles, PresetLooks,
    testing::Values(
        // Several shells of one colour each, bursting over a wide part of the screen.
        PresetCase{"Fireworks", "fireworks", 1.0,
                   [](const ParticleSystem&, const Particles& ps) {
                     std::set<std::tuple<float, float, float>> colours;
                     // The limits start crossed over, so the first particle sets both of them.
                     float left = 1e9f, right = -1e9f;
                     for (const auto& p : ps) {
                       colours.insert({p.color.r, p.color.g, p.color.b});
                       left = std::min(left, p.position.x);
                       right = std::max(right, p.position.x);
                     }
                     EXPECT_GE(colours.size(), 3u);  // shells (and their flashes)
                     EXPECT_GT(right - left, 5.0f);
                     EXPECT_GT(ps.size(), 150u);
                   }},
        // Small bubbles rising from a short line and swaying.
        PresetCase{"Fizz", "fizz", 1.0,
                   [](const ParticleSystem& e, const Particles& ps) {
                     for (const auto& p : ps) {
                       EXPECT_GT(p.position.y, -0.1f);
                       EXPECT_GT(p.velocity.y, 0);
                       EXPECT_LT(std::fabs(p.position.x), 1.5f);
                       EXPECT_LT(e.sizeOf(p), 0.5f);
                     }
                     EXPECT_EQ(e.activeSettings().shape, ParticleShape::Bubble);
                   }},
        // A narrow column pouring down.
        PresetCase{"Stream", "stream", 0.6,
                   [](const ParticleSystem&, const Particles& ps) {
                     for (const auto& p : ps) {
                       EXPECT_LT(p.position.y, 0.01f);
                       EXPECT_LT(p.velocity.y, 0);
                       EXPECT_LT(std::fabs(p.position.x), 0.4f);
                     }
                     // The loop above sets only upper limits on height; this one makes sure the
                     // column has really fallen more than 2 units in 0.6 seconds.
                     const float lowest =
                         std::min_element(ps.begin(), ps.end(), [](auto& a, auto& b) {
                           return a.position.y < b.position.y;
                         })->position.y;
                     EXPECT_LT(lowest, -2.0f);
                   }},
        // Big soft puffs that rise and grow.
        PresetCase{"Smoke", "smoke", 2.0,
                   [](const ParticleSystem& e, const Particles& ps) {
                     for (const auto& p : ps) EXPECT_GT(p.position.y, -0.2f);
                     // Growth is judged against each particle's own size, and the next count
                     // against a fixed size of 1.5, so puffs must both swell and end up big. Young
                     // puffs may still be small, hence a count and not every particle.
                     EXPECT_GT(countIf(ps, [&](auto& p) { return e.sizeOf(p) > 1.5f * p.size; }),
                               3);
                     EXPECT_GT(countIf(ps, [&](auto& p) { return e.sizeOf(p) > 1.5f; }), 3);
                     EXPECT_EQ(e.activeSettings().shape, ParticleShape::Puff);
                   }},
        // Fast short streaks flying out every way.
        PresetCase{"Sparks", "sparks", 0.2,
                   [](const ParticleSystem& e, const Particles& ps) {
                     int quadrants[4] = {};
                     for (const auto& p : ps) {
                       // Right adds 1 and above adds 2, so a spark at (-1, 2) counts in quadrant
                       // 2. A coordinate of exactly 0 counts as left or below.
                       ++quadrants[(p.position.x > 0 ? 1 : 0) + (p.position.y > 0 ? 2 : 0)];
                       // The same limit the one-shot test relies on when it works out when the
                       // last spark dies.
                       EXPECT_LT(p.lifetime, 0.7f);
                     }
                     for (int q : quadrants) EXPECT_GT(q, 0);
                     EXPECT_EQ(e.activeSettings().shape, ParticleShape::Streak);
                   }},
        // A ring around the finger.
        PresetCase{"Tap", "tap", 0.2,
                   [](const ParticleSystem&, const Particles& ps) {
                     // The first particle sets the radius and the others must lie within a quarter
                     // of it: for 0.8 that is 0.6 to 1.0. This needs the emitter to stand at the
                     // origin.
                     const float radius = distance(ps.front().position, {0, 0});
                     EXPECT_GT(radius, 0.3f);
                     for (const auto& p : ps)
                       EXPECT_NEAR(distance(p.position, {0, 0}), radius, radius * 0.25f);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- where the effect is ----------------------------------------------------------------------

TEST(ParticlePlacement, AStreamPoursAlongItsObjectsDownAxis) {
  Rig rig("stream");
  // A quarter turn about z takes down (0, -1) to right (1, 0), so velocity and position are
  // checked on x instead of y.
  rig.object.transform().setLocalEulerAngles({0, 0, 90});  // down turns to the right
  rig.play(0.2);
  for (const auto& p : rig.effect.particles()) {
    EXPECT_GT(p.velocity.x, 0);
    EXPECT_GE(p.position.x, -0.01f);
  }
}

// Particles stay where they were made: a moving emitter leaves a trail.
TEST(ParticlePlacement, ParticlesLiveInTheWorldNotOnTheEmitter) {
  Rig rig("smoke");
  rig.play(0.5);
  // The test takes the front of the list as an old particle and the back as a new one, so it
  // depends on the list keeping that order.
  const Vec2 born = rig.effect.particles().front().position;
  rig.object.transform().setLocalPosition({5, 0, 0});
  rig.t.frames(1);
  // The emitter has jumped 5 units; a particle tied to it would have jumped too, while a free one
  // only drifts a little in one frame.
  EXPECT_LT(distance(rig.effect.particles().front().position, born), 0.2f);
  rig.t.advance(0.5);
  // New particles start around x = 5, and the limit of 4 leaves room for their spread.
  EXPECT_GT(rig.effect.particles().back().position.x, 4.0f);
}

// Sizes are design pixels scaled by the effect's own scale only: the same effect on a canvas
// (scale 0.01) and in the world looks the same, and scaling the effect itself scales it.
TEST(ParticlePlacement, SizesAreDesignPixelsScaledByTheEffectsOwnScale) {
  TestEngine t;
  GameObject& canvas = t.make("Canvas");
  // If the parent's scale counted, sizes on this canvas would come out near 0.01 instead of 1, far
  // outside the tolerance of 0.3 below.
  canvas.transform().setLocalScale({0.01f, 0.01f, 1});
  canvas.addComponent<Canvas>();
  auto make = [&](GameObject* parent, float scale) -> ParticleSystem& {
    GameObject& o = t.make("Effect", parent);
    o.transform().setLocalScale({scale, scale, 1});
    auto& e = o.addComponent<ParticleSystem>();
    e.preset = shipped("smoke");
    e.size = 100.0f;
    return e;
  };
  ParticleSystem& inWorld = make(nullptr, 1);
  ParticleSystem& onCanvas = make(&canvas, 1);
  ParticleSystem& doubled = make(nullptr, 2);
  t.frames(1);
  for (ParticleSystem* e : {&inWorld, &onCanvas, &doubled}) e->Play();
  t.advance(0.5);
  // An average, because single particles vary in size. With no particles it would be 0 / 0, not a
  // number, and the comparisons below would fail.
  auto meanSize = [](const ParticleSystem& e) {
    float sum = 0;
    for (const auto& p : e.particles()) sum += p.size;
    return sum / static_cast<float>(e.particles().size());
  };
  EXPECT_NEAR(meanSize(inWorld), 1.0f, 0.3f);  // 100 design pixels
  EXPECT_NEAR(meanSize(onCanvas), meanSize(inWorld), 0.3f);
  // Twice the scale gives twice the size, about 2, so the tolerance doubles as well.
  EXPECT_NEAR(meanSize(doubled), 2 * meanSize(inWorld), 0.6f);
}

// ---- from a scene file -------------------------------------------------------------------------

// A content folder of its own with the shipped presets in particles/, and room for more.
class ParticleScenes : public testing::Test {
 protected:
  // The process id keeps test processes that run at the same time out of each other's folders.
  fs::path dir = fs::temp_directory_path() / ("fizzy-particles-" + std::to_string(::getpid()));
  void SetUp() override {
    // This also creates dir itself, which must exist before particles/ can be copied into it.
    fs::create_directories(dir / "scenes");
    fs::copy(fs::path(FIZZY_BUILD_CONTENT_DIR) / "particles", dir / "particles");
  }
  // Runs after each test, so the next copy finds no old files; copying onto existing ones would be
  // an error.
  void TearDown() override { fs::remove_all(dir); }
  void writePreset(const std::string& name, const std::string& text) {
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a loader reads it.
    std::ofstream(dir / "particles" / (name + ".json")) << text;
  }
  // Wraps one component's JSON in a scene with a single object and loads it as scene 0. Each call
  // overwrites the same file.
  SceneLoadResult load(const std::string& component) {
    std::ofstream(dir / "scenes" / "0-effects.json")
        << R"({"objects": [{"id": "e", "name": "Effect", "components": [)" << component << "]}]}";
    SceneLoader loader(dir);
    return loader.load(engine, 0);
  }
  static std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
  }
  // Belongs to the fixture, so it outlives the load results that tests hold as local variables.
  Engine engine;
};

TEST_F(ParticleScenes, FieldsChangeThePresetAndLeftOutOnesKeepIt) {
  auto result = load(R"({"type": "ParticleSystem", "preset": "stream", "color": "#E63946",
                         "rate": 10, "looping": false, "duration": 0.5, "gravity": -20,
                         "sortingLayerName": "Drag", "sortingOrder": 3})");
  ASSERT_TRUE(result.scene) << result.errors.front();
  auto* effect = result.scene->find("Effect")->getComponent<ParticleSystem>();
  const ParticleSettings s = effect->settings();
  // Read from the same shipped file the fixture copied, so the expectations for left-out fields
  // follow the preset when it is tuned.
  const ParticleSettings stream = shipped("stream").settings;
  // The scene's single color replaces the preset's whole list of colours; it is not added to it.
  EXPECT_EQ(s.colors, std::vector<Color>{*parseHexColor("#E63946")});
  EXPECT_EQ(s.rate, 10);
  EXPECT_FALSE(s.looping);
  EXPECT_EQ(s.duration, 0.5f);
  EXPECT_EQ(s.gravity, -20);
  EXPECT_EQ(s.size, stream.size);
  EXPECT_EQ(s.speed, stream.speed);
  EXPECT_EQ(s.lifetime, stream.lifetime);
  EXPECT_EQ(s.direction, stream.direction);
  EXPECT_EQ(effect->sortingLayerName, "Drag");
  EXPECT_EQ(effect->sortingOrder, 3);
}

TEST_F(ParticleScenes, ThePresetsLookComesFromItsFile) {
  // Sets only some fields, so each later check shows one of three sources: size from the scene,
  // rate from this file and lifetime from the defaults of ParticleSettings.
  writePreset("glow", R"({"shape": "Puff", "colors": ["#102030"], "rate": 7, "looping": true})");
  auto result = load(R"({"type": "ParticleSystem", "preset": "glow", "size": 50})");
  ASSERT_TRUE(result.scene) << result.errors.front();
  const auto* effect = result.scene->find("Effect")->getComponent<ParticleSystem>();
  EXPECT_EQ(effect->preset.name, "glow");
  const ParticleSettings s = effect->settings();
  EXPECT_EQ(s.shape, ParticleShape::Puff);
  EXPECT_EQ(s.colors, std::vector<Color>{*parseHexColor("#102030")});
  EXPECT_EQ(s.rate, 7);
  EXPECT_TRUE(s.looping);
  EXPECT_EQ(s.size, 50);                               // the scene's change
  EXPECT_EQ(s.lifetime, ParticleSettings{}.lifetime);  // left out of the file
}

TEST_F(ParticleScenes, BadValuesAreContentErrorsNamingTheField) {
  // Three mistakes in one component: the load must report them together and not stop at the first.
  auto result = load(R"({"type": "ParticleSystem", "preset": "glitter", "rate": -3,
                         "sortingLayerName": "Top"})");
  EXPECT_FALSE(result.scene);
  const std::string all = joined(result.errors);
  EXPECT_NE(all.find("scenes/0-effects.json: Effect: ParticleSystem.preset: missing particle "
                     "preset \"particles/glitter.json\" (there are: fireworks, fizz, smoke, "
                     "sparks, stream, tap)"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("rate must not be negative"), std::string::npos) << all;
  EXPECT_NE(all.find("\"Top\""), std::string::npos) << all;
  EXPECT_EQ(all.find("is not set"), std::string::npos) << "a wrong name is one problem\n" << all;
}

// One row of the table below: what to write, what the component says and the part of the error
// that must appear.
struct BrokenPreset {
  const char* name;
  std::string preset;   // written as particles/odd.json; empty: none written
  std::string fields;   // the component's fields but its type
  std::string message;  // expected, by substring
};

// ParticleScenes is already a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BrokenPresets : public ParticleScenes, public testing::WithParamInterface<BrokenPreset> {};

// The message names the scene and the preset file, the object and the field in the file.
TEST_P(BrokenPresets, KeepTheSceneFromLoadingAndSayWhere) {
  const BrokenPreset& c = GetParam();
  if (!c.preset.empty()) writePreset("odd", c.preset);
  // The fields follow a comma, so they must not be empty, or the scene itself would be invalid
  // JSON.
  auto result = load(R"({"type": "ParticleSystem", )" + c.fields + "}");
  EXPECT_FALSE(result.scene);
  const std::string all = joined(result.errors);
  EXPECT_NE(all.find(c.message), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(
    Particles, BrokenPresets,
    testing::Values(
        BrokenPreset{
            "UnknownField", R"({"sped": 3})", R"("preset": "odd")",
            "scenes/0-effects.json (particles/odd.json): Effect: ParticleSystem.preset.sped: "
            "unknown field \"sped\" of ParticleSettings"},
        BrokenPreset{"WrongType", R"({"colors": ["#FFFFFF", 4]})", R"("preset": "odd")",
                     "(particles/odd.json): Effect: ParticleSystem.preset.colors[1]: expected a "
                     "colour"},
        BrokenPreset{"UnknownShape", R"({"shape": "Blob"})", R"("preset": "odd")",
                     "ParticleSystem.preset.shape: unknown value \"Blob\" (one of: Disc, Star, "
                     "Bubble, Puff, Streak)"},
        BrokenPreset{"OutOfRange", R"({"lifetime": 0, "fadeOut": 2})", R"("preset": "odd")",
                     "(particles/odd.json): Effect: ParticleSystem.preset: fadeOut must be 0 to 1"},
        BrokenPreset{"NotAnObject", R"([1, 2])", R"("preset": "odd")",
                     "ParticleSystem.preset: expected an object, got array"},
        BrokenPreset{"NotJson", R"({"rate": })", R"("preset": "odd")",
                     "particles/odd.json:1:10: not valid JSON"},
        BrokenPreset{"NameNotText", "", R"("preset": 3)",
                     "ParticleSystem.preset: expected a name, got number"},
        BrokenPreset{
            "NameOutsideTheFolder", "", R"("preset": "../scenes/0-effects")",
            "ParticleSystem.preset: \"../scenes/0-effects\" is not a particle preset name"},
        BrokenPreset{"NoPreset", "", R"("size": 3)",
                     "Effect: ParticleSystem: \"preset\" is not set"}),
    [](const auto& info) { return std::string(info.param.name); });

// The content check reads every preset file, named by a scene or not.
TEST_F(ParticleScenes, TheContentCheckReadsEveryPresetFile) {
  writePreset("unused", R"({"rate": "lots"})");
  // Called for the scene file it writes; the result is not needed. The scene names another preset,
  // so only the check of the whole folder can find the broken one.
  load(R"({"type": "ParticleSystem", "preset": "fizz"})");
  SceneLoader loader(dir);
  const auto problems = loader.checkAll(engine);
  // Exactly one problem also means that the scene and the shipped presets pass the check, and that
  // problems[0] exists.
  ASSERT_EQ(problems.size(), 1u) << joined(problems);
  EXPECT_EQ(problems[0],
            "particles/unused.json: ParticleSettings.rate: expected a number, got string");
}

}  // namespace
}  // namespace fz
