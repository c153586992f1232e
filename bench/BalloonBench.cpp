// The balloon's busiest frame: the balloon blowing up on the bottle (its rise and its two scale
// tweens), the fizz bubbling in the bottle and the fireworks bursting, all at once. In the game
// the fireworks start as the fizz stops, while the last bubbles still rise; here both go on
// together, an upper bound of that moment. The scene is played through the pointer by its own
// autoplay script up to the fitting of the balloon, as a child plays it; from then on the
// inflation is started again whenever it ends, and the fizz and the fireworks are fired again
// whenever they stop. Counters: see ExperimentBench.h.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ExperimentBench.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/sdl/render/SoftwareFrame.h"
#include "platform/tween/Tween.h"

namespace {

using experiment_bench::ExperimentRun;
using experiment_bench::StageTotals;

constexpr int kBalloonScene = 3;
constexpr float kInflateSeconds = 4.0f;

// The scene's autoplay script up to the balloon carried onto the bottle, then on into the
// inflation (the fitting and the bottle's move take 2.8 s).
std::string playToTheInflation(std::string& error) {
  std::ifstream file(FIZZY_BUILD_CONTENT_DIR "/autoplay/3.txt");
  std::stringstream text;
  text << file.rdbuf();
  const std::string script = text.str();
  const std::string fit = "drag Baloon Bottle\n";
  const std::size_t at = script.find(fit);
  if (!file || at == std::string::npos) {
    error = "no autoplay script for the balloon";
    return {};
  }
  return script.substr(0, at + fit.size()) + "wait 3\n";
}

class BalloonRun {
 public:
  bool playToTheInflation(std::string& error) {
    const std::string script = ::playToTheInflation(error);
    if (!error.empty() || !run.play(script, error)) return false;
    fizz_ = run.effect("Fizz");
    fireworks_ = run.effect("Fireworks");
    balloon_ = run.engine.find("Fitted balloon");
    if (!fizz_ || !fireworks_ || !balloon_ || !balloon_->activeInHierarchy() ||
        !fizz_->isPlaying()) {
      error = "the balloon did not start to blow up";
      return false;
    }
    return true;
  }

  // The inflation again from the start once it is full (every 4 s); the fizz and the fireworks
  // fired again as they end. A few tests a frame when nothing is due.
  void keepBlowingUp() {
    if (!fizz_->isEmitting()) fizz_->Play();
    if (!fireworks_->isEmitting()) fireworks_->Play();
    fz::Transform& t = balloon_->transform();
    if (t.localScale().y >= 1.6f) {
      t.setLocalScale({1, 1, 1});
      t.setLocalPosition({0, 370, 0});
      fz::localMoveY(balloon_, 474, kInflateSeconds).play();
      fz::scaleX(balloon_, 1.9f, kInflateSeconds).play();
      fz::scaleY(balloon_, 1.6f, kInflateSeconds).play();
    }
  }
  std::size_t particles() const {
    return fizz_->particles().size() + fireworks_->particles().size();
  }

  ExperimentRun run{kBalloonScene};

 private:
  fz::ParticleSystem* fizz_ = nullptr;
  fz::ParticleSystem* fireworks_ = nullptr;
  fz::GameObject* balloon_ = nullptr;
};

// One frame of game logic, tweens and contacts, without drawing.
void BalloonInflationFrame(benchmark::State& state) {
  BalloonRun balloon;
  std::string error;
  if (!balloon.playToTheInflation(error)) return state.SkipWithError(error.c_str());
  StageTotals totals;
  for (auto _ : state) {
    balloon.keepBlowingUp();
    balloon.run.frame();
    totals.add(balloon.run.stages, balloon.particles());
  }
  totals.report(state);
}
BENCHMARK(BalloonInflationFrame)->Unit(benchmark::kMicrosecond);

// The same frame, then drawn by the software renderer that headless pictures use (1920 x 1080).
void BalloonInflationFrameSoftwareDraw(benchmark::State& state) {
  BalloonRun balloon;
  std::string error;
  if (!balloon.playToTheInflation(error)) return state.SkipWithError(error.c_str());
  fz::SoftwareFrame picture(1920, 1080, &balloon.run.engine.log());
  if (!picture.ready()) return state.SkipWithError(picture.error().c_str());
  picture.draw(balloon.run.engine);  // every picture rasterised once, as after the first frame
  StageTotals totals;
  for (auto _ : state) {
    balloon.keepBlowingUp();
    balloon.run.frame();
    picture.draw(balloon.run.engine);
    benchmark::DoNotOptimize(picture.surface()->pixels);
    totals.add(balloon.run.stages, balloon.particles());
  }
  totals.report(state);
}
BENCHMARK(BalloonInflationFrameSoftwareDraw)->Unit(benchmark::kMillisecond);

}  // namespace
