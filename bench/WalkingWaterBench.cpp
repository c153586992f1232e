// Walking water's busiest frame: the fireworks bursting over the four beakers while the colour
// climbs the last tissue. The scene is played to its end through the pointer by its own autoplay
// script, as a child plays it; from then on the fireworks are fired again whenever they end and
// the last tissue's colour starts climbing again whenever it has reached the fourth beaker, so
// that every measured frame has both. Counters: see ExperimentBench.h.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ExperimentBench.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/sdl/render/SoftwareFrame.h"
#include "platform/tween/Tween.h"

namespace {

using experiment_bench::ExperimentRun;
using experiment_bench::StageTotals;

constexpr int kWalkingWaterScene = 7;

// The scene's autoplay script without its last line, the press on `next` that would leave.
std::string playToTheFireworks(std::string& error) {
  std::ifstream file(FIZZY_BUILD_CONTENT_DIR "/autoplay/7.txt");
  std::stringstream text;
  text << file.rdbuf();
  std::string script = text.str();
  const std::size_t leave = script.rfind("click next");
  if (!file || leave == std::string::npos) error = "no autoplay script for walking water";
  return script.substr(0, leave);
}

class WalkingWaterRun {
 public:
  bool playToTheEnd(std::string& error) {
    const std::string script = playToTheFireworks(error);
    if (!error.empty() || !run.play(script, error)) return false;
    fireworks_ = run.effect("Fireworks");
    fz::GameObject* colour = run.engine.find("Green water");
    climbing_ = colour ? colour->getComponent<fz::Image>() : nullptr;
    fz::GameObject* next = run.engine.find("next");
    if (!fireworks_ || !climbing_ || !next || !next->activeInHierarchy() ||
        !fireworks_->isPlaying()) {
      error = "walking water did not reach its fireworks";
      return false;
    }
    return true;
  }

  // Fireworks every 2 s and the climb every 1 s, started again as they end. Two tests a frame.
  void keepCelebrating() {
    if (!fireworks_->isEmitting()) fireworks_->Play();
    if (climbing_->fillAmount >= 1.0f) {
      climbing_->fillAmount = 0;
      fz::fill(climbing_, 1, 1.0f).play();
    }
  }
  std::size_t particles() const { return fireworks_->particles().size(); }

  ExperimentRun run{kWalkingWaterScene};

 private:
  fz::ParticleSystem* fireworks_ = nullptr;
  fz::Image* climbing_ = nullptr;
};

// One frame of game logic, tweens and contacts, without drawing.
void WalkingWaterFireworksFrame(benchmark::State& state) {
  WalkingWaterRun water;
  std::string error;
  if (!water.playToTheEnd(error)) return state.SkipWithError(error.c_str());
  StageTotals totals;
  for (auto _ : state) {
    water.keepCelebrating();
    water.run.frame();
    totals.add(water.run.stages, water.particles());
  }
  totals.report(state);
}
BENCHMARK(WalkingWaterFireworksFrame)->Unit(benchmark::kMicrosecond);

// The same frame, then drawn by the software renderer that headless pictures use (1920 x 1080).
void WalkingWaterFireworksFrameSoftwareDraw(benchmark::State& state) {
  WalkingWaterRun water;
  std::string error;
  if (!water.playToTheEnd(error)) return state.SkipWithError(error.c_str());
  fz::SoftwareFrame picture(1920, 1080, &water.run.engine.log());
  if (!picture.ready()) return state.SkipWithError(picture.error().c_str());
  picture.draw(water.run.engine);  // every picture rasterised once, as after the first frame
  StageTotals totals;
  for (auto _ : state) {
    water.keepCelebrating();
    water.run.frame();
    picture.draw(water.run.engine);
    benchmark::DoNotOptimize(picture.surface()->pixels);
    totals.add(water.run.stages, water.particles());
  }
  totals.report(state);
}
BENCHMARK(WalkingWaterFireworksFrameSoftwareDraw)->Unit(benchmark::kMillisecond);

}  // namespace
