// The lemon battery's busiest frame: the bulb lit, its sparks flying and its glow pulsing while
// the fireworks burst. The scene is played to its end through the pointer by its own autoplay
// script, as a child plays it (the advertisement break in the middle included); from then on the
// sparks and the fireworks are fired again whenever they end, so that every measured frame has
// both. Counters: see ExperimentBench.h.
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

constexpr int kLemonScene = 4;

// The scene's autoplay script without its last line, the press on `next` that would leave.
std::string playToTheBulb(std::string& error) {
  std::ifstream file(FIZZY_BUILD_CONTENT_DIR "/autoplay/4.txt");
  std::stringstream text;
  text << file.rdbuf();
  std::string script = text.str();
  const std::size_t leave = script.rfind("click next");
  if (!file || leave == std::string::npos) error = "no autoplay script for the lemon battery";
  return script.substr(0, leave);
}

class LemonRun {
 public:
  bool playToTheEnd(std::string& error) {
    const std::string script = playToTheBulb(error);
    if (!error.empty() || !run.play(script, error)) return false;
    spark_ = run.effect("Spark");
    fireworks_ = run.effect("Fireworks");
    fz::GameObject* lit = run.engine.find("BulbOn");
    if (!spark_ || !fireworks_ || !lit || !lit->activeInHierarchy() || !fireworks_->isPlaying()) {
      error = "the lemon battery did not light its bulb";
      return false;
    }
    return true;
  }

  // Sparks every 1.2 s and fireworks every 2 s, fired again as they end. Two tests a frame.
  void keepItLit() {
    if (!spark_->isEmitting()) spark_->Play();
    if (!fireworks_->isEmitting()) fireworks_->Play();
  }
  std::size_t particles() const {
    return spark_->particles().size() + fireworks_->particles().size();
  }

  ExperimentRun run{kLemonScene};

 private:
  fz::ParticleSystem* spark_ = nullptr;
  fz::ParticleSystem* fireworks_ = nullptr;
};

// One frame of game logic, tweens and contacts, without drawing.
void LemonBulbLitFrame(benchmark::State& state) {
  LemonRun lemon;
  std::string error;
  if (!lemon.playToTheEnd(error)) return state.SkipWithError(error.c_str());
  StageTotals totals;
  for (auto _ : state) {
    lemon.keepItLit();
    lemon.run.frame();
    totals.add(lemon.run.stages, lemon.particles());
  }
  totals.report(state);
}
BENCHMARK(LemonBulbLitFrame)->Unit(benchmark::kMicrosecond);

// The same frame, then drawn by the software renderer that headless pictures use (1920 x 1080).
void LemonBulbLitFrameSoftwareDraw(benchmark::State& state) {
  LemonRun lemon;
  std::string error;
  if (!lemon.playToTheEnd(error)) return state.SkipWithError(error.c_str());
  fz::SoftwareFrame picture(1920, 1080, &lemon.run.engine.log());
  if (!picture.ready()) return state.SkipWithError(picture.error().c_str());
  picture.draw(lemon.run.engine);  // every picture rasterised once, as after the first frame
  StageTotals totals;
  for (auto _ : state) {
    lemon.keepItLit();
    lemon.run.frame();
    picture.draw(lemon.run.engine);
    benchmark::DoNotOptimize(picture.surface()->pixels);
    totals.add(lemon.run.stages, lemon.particles());
  }
  totals.report(state);
}
BENCHMARK(LemonBulbLitFrameSoftwareDraw)->Unit(benchmark::kMillisecond);

}  // namespace
