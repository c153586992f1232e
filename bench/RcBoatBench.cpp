// The bottle boat's busiest frame: the boat built, the fireworks bursting over it while the motor
// throws its sparks. The scene is played to its end through the pointer by its own autoplay
// script, as a child plays it; from then on the fireworks and the sparks are fired again
// whenever they end, so that every measured frame has both. Counters: see ExperimentBench.h.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ExperimentBench.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/sdl/render/SoftwareFrame.h"

namespace {

using experiment_bench::ExperimentRun;
using experiment_bench::StageTotals;

constexpr int kRcBoatScene = 6;

// The scene's autoplay script without its last line, the press on `next` that would leave.
std::string playToTheFireworks(std::string& error) {
  std::ifstream file(FIZZY_BUILD_CONTENT_DIR "/autoplay/6.txt");
  std::stringstream text;
  text << file.rdbuf();
  std::string script = text.str();
  const std::size_t leave = script.rfind("click next");
  if (!file || leave == std::string::npos) error = "no autoplay script for the boat";
  return script.substr(0, leave);
}

class BoatRun {
 public:
  bool playToTheEnd(std::string& error) {
    const std::string script = playToTheFireworks(error);
    if (!error.empty() || !run.play(script, error)) return false;
    fireworks_ = run.effect("Fireworks");
    spark_ = run.effect("Spark");
    fz::GameObject* next = run.engine.find("next");
    if (!fireworks_ || !spark_ || !next || !next->activeInHierarchy() || !fireworks_->isPlaying()) {
      error = "the boat did not reach its fireworks";
      return false;
    }
    return true;
  }

  // Fireworks every 2 s and sparks every 1.2 s, fired again as they end. Two tests a frame.
  void keepCelebrating() {
    if (!fireworks_->isEmitting()) fireworks_->Play();
    if (!spark_->isEmitting()) spark_->Play();
  }
  std::size_t particles() const {
    return fireworks_->particles().size() + spark_->particles().size();
  }

  ExperimentRun run{kRcBoatScene};

 private:
  fz::ParticleSystem* fireworks_ = nullptr;
  fz::ParticleSystem* spark_ = nullptr;
};

// One frame of game logic, tweens and contacts, without drawing.
void RcBoatFinishedFrame(benchmark::State& state) {
  BoatRun boat;
  std::string error;
  if (!boat.playToTheEnd(error)) return state.SkipWithError(error.c_str());
  StageTotals totals;
  for (auto _ : state) {
    boat.keepCelebrating();
    boat.run.frame();
    totals.add(boat.run.stages, boat.particles());
  }
  totals.report(state);
}
BENCHMARK(RcBoatFinishedFrame)->Unit(benchmark::kMicrosecond);

// The same frame, then drawn by the software renderer that headless pictures use (1920 x 1080).
void RcBoatFinishedFrameSoftwareDraw(benchmark::State& state) {
  BoatRun boat;
  std::string error;
  if (!boat.playToTheEnd(error)) return state.SkipWithError(error.c_str());
  fz::SoftwareFrame picture(1920, 1080, &boat.run.engine.log());
  if (!picture.ready()) return state.SkipWithError(picture.error().c_str());
  picture.draw(boat.run.engine);  // every picture rasterised once, as after the first frame
  StageTotals totals;
  for (auto _ : state) {
    boat.keepCelebrating();
    boat.run.frame();
    picture.draw(boat.run.engine);
    benchmark::DoNotOptimize(picture.surface()->pixels);
    totals.add(boat.run.stages, boat.particles());
  }
  totals.report(state);
}
BENCHMARK(RcBoatFinishedFrameSoftwareDraw)->Unit(benchmark::kMillisecond);

}  // namespace
