// The rainbow's busiest frame: the fireworks bursting over the rainbow while the torch's light
// twinkles on it and the rainbow fades in. The scene is played to its end through the pointer by
// its own autoplay script (twelve pours, three stirs, the ad break, the torch), as a child plays
// it; from then on the fireworks are fired again whenever they end and the rainbow fades in
// again from clear whenever it is fully there, so that every measured frame has all three.
// Counters: see ExperimentBench.h.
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

constexpr int kRainbowScene = 5;

// The scene's autoplay script without its last line, the press on `next` that would leave.
std::string playToTheFireworks(std::string& error) {
  std::ifstream file(FIZZY_BUILD_CONTENT_DIR "/autoplay/5.txt");
  std::stringstream text;
  text << file.rdbuf();
  std::string script = text.str();
  const std::size_t leave = script.rfind("click next");
  if (!file || leave == std::string::npos) error = "no autoplay script for the rainbow";
  return script.substr(0, leave);
}

class RainbowRun {
 public:
  bool playToTheEnd(std::string& error) {
    const std::string script = playToTheFireworks(error);
    if (!error.empty() || !run.play(script, error)) return false;
    fireworks_ = run.effect("Fireworks");
    twinkle_ = run.effect("Twinkle");
    fz::GameObject* rainbow = run.engine.find("Rainbow");
    rainbow_ = rainbow ? rainbow->getComponent<fz::Image>() : nullptr;
    fz::GameObject* next = run.engine.find("next");
    if (!fireworks_ || !twinkle_ || !rainbow_ || !next || !next->activeInHierarchy() ||
        !fireworks_->isPlaying() || !twinkle_->isPlaying()) {
      error = "the rainbow did not reach its fireworks";
      return false;
    }
    return true;
  }

  // Fireworks every 2 s and the rainbow's 2.5 s fade, started again as they end. Two tests a
  // frame when nothing is due.
  void keepCelebrating() {
    if (!fireworks_->isEmitting()) fireworks_->Play();
    if (rainbow_->color.a >= 1.0f) {
      rainbow_->color.a = 0;
      fz::fade(rainbow_, 1, 2.5f).play();
    }
  }
  std::size_t particles() const {
    return fireworks_->particles().size() + twinkle_->particles().size();
  }

  ExperimentRun run{kRainbowScene};

 private:
  fz::ParticleSystem* fireworks_ = nullptr;
  fz::ParticleSystem* twinkle_ = nullptr;
  fz::Image* rainbow_ = nullptr;
};

// One frame of game logic, tweens and contacts, without drawing.
void RainbowFireworksFrame(benchmark::State& state) {
  RainbowRun rainbow;
  std::string error;
  if (!rainbow.playToTheEnd(error)) return state.SkipWithError(error.c_str());
  StageTotals totals;
  for (auto _ : state) {
    rainbow.keepCelebrating();
    rainbow.run.frame();
    totals.add(rainbow.run.stages, rainbow.particles());
  }
  totals.report(state);
}
BENCHMARK(RainbowFireworksFrame)->Unit(benchmark::kMicrosecond);

// The same frame, then drawn by the software renderer that headless pictures use (1920 x 1080).
void RainbowFireworksFrameSoftwareDraw(benchmark::State& state) {
  RainbowRun rainbow;
  std::string error;
  if (!rainbow.playToTheEnd(error)) return state.SkipWithError(error.c_str());
  fz::SoftwareFrame picture(1920, 1080, &rainbow.run.engine.log());
  if (!picture.ready()) return state.SkipWithError(picture.error().c_str());
  picture.draw(rainbow.run.engine);  // every picture rasterised once, as after the first frame
  StageTotals totals;
  for (auto _ : state) {
    rainbow.keepCelebrating();
    rainbow.run.frame();
    picture.draw(rainbow.run.engine);
    benchmark::DoNotOptimize(picture.surface()->pixels);
    totals.add(rainbow.run.stages, rainbow.particles());
  }
  totals.report(state);
}
BENCHMARK(RainbowFireworksFrameSoftwareDraw)->Unit(benchmark::kMillisecond);

}  // namespace
