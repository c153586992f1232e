// What every experiment's busiest-frame benchmark does the same way: the game as the headless
// build runs it, on the build's content and a store of its own, played through the pointer by a
// script to the moment to measure, then timed frame by frame in the stages of one frame.
//
// An experiment's run derives from ExperimentRun and has
//   bool playToTheMoment(std::string& error)  plays on to the moment to measure; false with
//                                             `error` if the experiment does not get there
//   void keepItGoing()                        starts again whatever of that moment has ended
//   std::size_t particles() const             the particles alive in what it keeps going
// and its two benchmarks are timeFrames<Run> and timeFramesSoftwareDraw<Run>:
//
//   void LemonBulbLitFrame(benchmark::State& state) { timeFrames<LemonRun>(state); }
//   BENCHMARK(LemonBulbLitFrame)->Unit(benchmark::kMicrosecond);
//
// Counters, in microseconds per frame: "updates" (components, particle effects and idle
// animations), "tweens" (the tween library), "delayed" (delayed calls), "triggers" (contacts),
// "logic" (the four together); "particles" is the number alive.
#pragma once
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/EngineSetup.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "platform/core/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/scene/SceneLoader.h"
#include "platform/sdl/render/SoftwareFrame.h"
#include "platform/store/KeyValueStore.h"
#include "platform/systems/Camera.h"

namespace experiment_bench {

using Clock = std::chrono::steady_clock;

inline double micros(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

// Stamps taken inside one frame, at the borders of its stages.
struct StageClock {
  Clock::time_point updatesBegin, tweensBegin, tweensEnd, triggersBegin, triggersEnd;
};

// The scene's autoplay script as the build's content has it; false if there is none.
inline bool readAutoplay(int scene, std::string& script) {
  std::ifstream file(FIZZY_BUILD_CONTENT_DIR "/autoplay/" + std::to_string(scene) + ".txt");
  std::stringstream text;
  text << file.rdbuf();
  script = text.str();
  return static_cast<bool>(file);
}

class ExperimentRun {
 public:
  explicit ExperimentRun(int scene)
      : scene_(scene),
        data_(std::filesystem::temp_directory_path() /
              ("fizzy-bench-scene-" + std::to_string(scene))) {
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
    // others after them: joiners of one stage run in the order they joined.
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
    engine.loadScene(scene);
  }
  ~ExperimentRun() {
    engine.setPrefs(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
  }
  ExperimentRun(const ExperimentRun&) = delete;
  ExperimentRun& operator=(const ExperimentRun&) = delete;

  // Plays script lines through the pointer; false with `error` if the scene does not load or a
  // line cannot be done.
  bool play(const std::string& script, std::string& error) {
    if (!engine.fatalErrors().empty()) {
      error = "the scene does not load: " + engine.fatalErrors().front();
      return false;
    }
    fizzy::ScriptRunner::Hooks hooks;
    hooks.frame = [this] { frame(); };
    hooks.worldToScreen = [this](fz::Vec2 world) {
      return engine.service<fz::Camera>().worldToScreen(world);
    };
    fizzy::ScriptRunner runner(engine, hooks);
    if (!runner.run(script, "bench")) {
      error = runner.error();
      return false;
    }
    return true;
  }

  // The scene's autoplay script played without its last line, the press on `next` that would
  // leave; false with "no autoplay script for `what`" in `error` if there is none, or with why
  // a line cannot be done.
  bool playAutoplayBeforeLeaving(const std::string& what, std::string& error) {
    std::string script;
    const bool read = readAutoplay(scene_, script);
    const std::size_t leave = script.rfind("click next");
    if (!read || leave == std::string::npos) {
      error = "no autoplay script for " + what;
      return false;
    }
    return play(script.substr(0, leave), error);
  }

  void frame() {
    engine.runFrame(backend_->nextFrameSeconds());
    backend_->present(engine);
  }

  fz::ParticleSystem* effect(const std::string& name) {
    fz::GameObject* object = engine.find(name);
    return object ? object->getComponent<fz::ParticleSystem>() : nullptr;
  }

  fz::Engine engine;
  StageClock stages;

 private:
  int scene_;
  std::filesystem::path data_;
  std::unique_ptr<fz::SceneLoader> loader_;
  std::unique_ptr<fz::Backend> backend_;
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
template <class Run>
void timeFrames(benchmark::State& state) {
  Run run;
  std::string error;
  if (!run.playToTheMoment(error)) return state.SkipWithError(error.c_str());
  StageTotals totals;
  for (auto _ : state) {
    run.keepItGoing();
    run.frame();
    totals.add(run.stages, run.particles());
  }
  totals.report(state);
}

// The same frame, then drawn by the software renderer that headless pictures use (1920 x 1080).
template <class Run>
void timeFramesSoftwareDraw(benchmark::State& state) {
  Run run;
  std::string error;
  if (!run.playToTheMoment(error)) return state.SkipWithError(error.c_str());
  fz::SoftwareFrame picture(1920, 1080, &run.engine.log());
  if (!picture.ready()) return state.SkipWithError(picture.error().c_str());
  picture.draw(run.engine);  // every picture rasterised once, as after the first frame
  StageTotals totals;
  for (auto _ : state) {
    run.keepItGoing();
    run.frame();
    picture.draw(run.engine);
    benchmark::DoNotOptimize(picture.surface()->pixels);
    totals.add(run.stages, run.particles());
  }
  totals.report(state);
}

}  // namespace experiment_bench
