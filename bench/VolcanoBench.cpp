// The volcano's busiest frame: smoke pouring out of the crater, the lava filling and the
// fireworks bursting, all at once. The scene is played to its end through the pointer, as a
// child plays it; from then on the fireworks are fired again whenever they end and the lava
// fill is started again whenever it is full, so that every measured frame has all three.
//
// Counters, in microseconds per frame: "updates" (components, particle effects and idle
// animations), "tweens" (the tween library), "delayed" (delayed calls), "triggers" (contacts),
// "logic" (the four together); "particles" is the number alive.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/EngineSetup.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "platform/core/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/scene/SceneLoader.h"
#include "platform/sdl/render/Renderer.h"
#include "platform/sdl/render/SoftwareFrame.h"
#include "platform/store/KeyValueStore.h"
#include "platform/systems/Camera.h"
#include "platform/tween/Tween.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kVolcanoScene = 8;

// The five drags, each after its chain has brought the next item in, and on into the fireworks.
constexpr const char* kPlayToTheEnd = R"(
wait 2
drag "Baking soda" Bottle
wait 6
drag "Glue gun" Bottle
wait 4.8
drag Paper Bottle
wait 2
drag Clay Bottle
wait 2.8
drag Vinegar Clay
wait 11
)";

// Stamps taken inside one frame, at the borders of its stages.
struct StageClock {
  Clock::time_point updatesBegin, tweensBegin, tweensEnd, triggersBegin, triggersEnd;
};

double micros(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

// The game as the headless build runs it, on the build's content and a store of its own.
class VolcanoRun {
 public:
  VolcanoRun() : data_(std::filesystem::temp_directory_path() / "fizzy-volcano-bench") {
    fz::resetAllStatics();  // a run before this one left the game's process-wide values set
    fizzy::Options options;
    options.headless = true;
    fizzy::configureEngine(engine, options);
    engine.log().setStream(nullptr);
    engine.setContentDir(FIZZY_BUILD_CONTENT_DIR);
    std::filesystem::remove_all(data_);
    auto store = std::make_unique<fz::KeyValueStore>(engine.log(), engine.trace());
    store->open(data_);
    engine.setPrefs(std::move(store));
    // Stamps at the start of the tween and trigger stages go in before the game's systems, the
    // others after them: joiners of one step run in the order they joined.
    engine.joinFrame(fz::FrameStage::Tweens, [this] { stages.tweensBegin = Clock::now(); });
    engine.joinFrame(fz::FrameStage::Triggers, [this] { stages.triggersBegin = Clock::now(); });
    loader_ = std::make_unique<fz::SceneLoader>(engine.contentDir());
    fizzy::installContentChecks(*loader_);
    std::string why;
    backend_ = fizzy::makeBackend(engine, options, why);
    fizzy::installSystems(engine, options);
    engine.joinFrame(fz::FrameStage::Pointer, [this] { stages.updatesBegin = Clock::now(); });
    engine.joinFrame(fz::FrameStage::Tweens, [this] { stages.tweensEnd = Clock::now(); });
    engine.joinFrame(fz::FrameStage::Triggers, [this] { stages.triggersEnd = Clock::now(); });
    engine.setSceneSource(loader_->source());
    engine.loadScene(kVolcanoScene);
  }
  ~VolcanoRun() {
    engine.setPrefs(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
  }

  // Plays the experiment through the pointer to its fireworks; false with `error` if it cannot.
  bool playToTheEnd(std::string& error) {
    if (!engine.fatalErrors().empty()) {
      error = "the volcano does not load: " + engine.fatalErrors().front();
      return false;
    }
    fz::ScriptRunner::Hooks hooks;
    hooks.frame = [this] { frame(); };
    hooks.worldToScreen = [this](fz::Vec2 world) {
      return engine.service<fz::Camera>().worldToScreen(world);
    };
    fz::ScriptRunner runner(engine, hooks);
    if (!runner.run(kPlayToTheEnd, "volcano bench")) {
      error = runner.error();
      return false;
    }
    fireworks_ = effect("Fireworks");
    smoke_ = effect("Smoke");
    fz::GameObject* lava = engine.find("Lava");
    lava_ = lava ? lava->getComponent<fz::Image>() : nullptr;
    if (!fireworks_ || !smoke_ || !lava_ || !fireworks_->isPlaying() || !smoke_->isPlaying()) {
      error = "the volcano did not reach its fireworks";
      return false;
    }
    return true;
  }

  void frame() {
    engine.runFrame(backend_->nextFrameSeconds());
    backend_->present(engine);
  }

  // Keeps all three going: fires the fireworks again once their bursts end (every 2 s) and
  // fills the lava again once it is full (every 5 s). Two tests a frame when nothing is due.
  void keepErupting() {
    if (!fireworks_->isEmitting()) fireworks_->Play();
    if (lava_->fillAmount >= 1.0f) {
      lava_->fillAmount = 0;
      fz::fill(lava_, 1, 5.0f).play();
    }
  }

  std::size_t particles() const {
    return fireworks_->particles().size() + smoke_->particles().size();
  }
  const fz::ParticleSystem& smoke() const { return *smoke_; }

  fz::Engine engine;
  StageClock stages;

 private:
  fz::ParticleSystem* effect(const std::string& name) {
    fz::GameObject* object = engine.find(name);
    return object ? object->getComponent<fz::ParticleSystem>() : nullptr;
  }

  std::filesystem::path data_;
  std::unique_ptr<fz::SceneLoader> loader_;
  std::unique_ptr<fz::Backend> backend_;
  fz::ParticleSystem* fireworks_ = nullptr;
  fz::ParticleSystem* smoke_ = nullptr;
  fz::Image* lava_ = nullptr;
};

struct StageTotals {
  double updates = 0, tweens = 0, delayed = 0, triggers = 0, particles = 0;

  void add(const StageClock& s, std::size_t alive) {
    updates += micros(s.updatesBegin, s.tweensBegin);
    tweens += micros(s.tweensBegin, s.tweensEnd);
    delayed += micros(s.tweensEnd, s.triggersBegin);
    triggers += micros(s.triggersBegin, s.triggersEnd);
    particles += static_cast<double>(alive);
  }
  void report(benchmark::State& state) const {
    const auto perFrame = benchmark::Counter::kAvgIterations;
    state.counters["updates"] = benchmark::Counter(updates, perFrame);
    state.counters["tweens"] = benchmark::Counter(tweens, perFrame);
    state.counters["delayed"] = benchmark::Counter(delayed, perFrame);
    state.counters["triggers"] = benchmark::Counter(triggers, perFrame);
    state.counters["logic"] = benchmark::Counter(updates + tweens + delayed + triggers, perFrame);
    state.counters["particles"] = benchmark::Counter(particles, perFrame);
  }
};

// One frame of game logic, tweens and contacts, without drawing.
void VolcanoEruptionFrame(benchmark::State& state) {
  VolcanoRun run;
  std::string error;
  if (!run.playToTheEnd(error)) return state.SkipWithError(error.c_str());
  StageTotals totals;
  for (auto _ : state) {
    run.keepErupting();
    run.frame();
    totals.add(run.stages, run.particles());
  }
  totals.report(state);
}
BENCHMARK(VolcanoEruptionFrame)->Unit(benchmark::kMicrosecond);

// The same frame, then drawn by the software renderer that headless pictures use (1920 x 1080).
void VolcanoEruptionFrameSoftwareDraw(benchmark::State& state) {
  VolcanoRun run;
  std::string error;
  if (!run.playToTheEnd(error)) return state.SkipWithError(error.c_str());
  fz::SoftwareFrame picture(1920, 1080, &run.engine.log());
  if (!picture.ready()) return state.SkipWithError(picture.error().c_str());
  picture.draw(run.engine);  // every picture rasterised once, as after the first frame
  StageTotals totals;
  for (auto _ : state) {
    run.keepErupting();
    run.frame();
    picture.draw(run.engine);
    benchmark::DoNotOptimize(picture.surface()->pixels);
    totals.add(run.stages, run.particles());
  }
  totals.report(state);
}
BENCHMARK(VolcanoEruptionFrameSoftwareDraw)->Unit(benchmark::kMillisecond);

// The eruption's drawing alone, in software at 1920 x 1080: one moment of it, with the smoke at
// its thickest and a firework in full bloom, drawn again and again. Argument 0 paints the
// particles onto the frame's pixels, as every software frame does; 1 has SDL fill them as
// textured triangles, as they were drawn before. "puffs" counts the smoke's particles,
// "puffMpx" the millions of pixels their squares cover, "particles" all particles.
void VolcanoEruptionDrawSoftware(benchmark::State& state) {
  VolcanoRun run;
  std::string error;
  if (!run.playToTheEnd(error)) return state.SkipWithError(error.c_str());
  // Two seconds of eruption to learn how full a frame gets, then on to a frame that full.
  std::size_t most = 0;
  for (int i = 0; i < 120; ++i) {
    run.keepErupting();
    run.frame();
    most = std::max(most, run.particles());
  }
  for (int i = 0; i < 240 && run.particles() * 10 < most * 9; ++i) {
    run.keepErupting();
    run.frame();
  }
  fz::SoftwareFrame picture(1920, 1080, &run.engine.log());
  if (!picture.ready()) return state.SkipWithError(picture.error().c_str());
  if (state.range(0) == 1) picture.renderer().setPixelSurface(nullptr);
  picture.draw(run.engine);  // every picture rasterised once, as after the first frame
  for (auto _ : state) {
    picture.draw(run.engine);
    benchmark::DoNotOptimize(picture.surface()->pixels);
  }
  const float perUnit = run.engine.service<fz::Camera>().pixelsPerWorldUnit();
  double covered = 0;
  for (const auto& p : run.smoke().particles()) {
    const double side = run.smoke().sizeOf(p) * perUnit;
    covered += side * side;
  }
  state.SetLabel(state.range(0) == 0 ? "painted" : "SDL triangles");
  state.counters["puffs"] = static_cast<double>(run.smoke().particles().size());
  state.counters["puffMpx"] = covered / 1e6;
  state.counters["particles"] = static_cast<double>(run.particles());
}
BENCHMARK(VolcanoEruptionDrawSoftware)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
