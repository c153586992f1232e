// The balloon's busiest frame: the balloon blowing up on the bottle (its rise and its two scale
// tweens), the fizz bubbling in the bottle and the fireworks bursting, all at once. In the game
// the fireworks start as the fizz stops, while the last bubbles still rise; here both go on
// together, an upper bound of that moment. The scene is played through the pointer by its own
// autoplay script up to the fitting of the balloon, as a child plays it; from then on the
// inflation is started again whenever it ends, and the fizz and the fireworks are fired again
// whenever they stop. Counters: see ExperimentBench.h.
#include <benchmark/benchmark.h>

#include <string>

#include "ExperimentBench.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/tween/Tween.h"

namespace {

using experiment_bench::timeFrames;
using experiment_bench::timeFramesSoftwareDraw;

constexpr int kBalloonScene = 3;
constexpr float kInflateSeconds = 4.0f;

// The scene's autoplay script up to the balloon carried onto the bottle, then on into the
// inflation (the fitting and the bottle's move take 2.8 s).
std::string playToTheInflation(std::string& error) {
  std::string script;
  const bool read = experiment_bench::readAutoplay(kBalloonScene, script);
  const std::string fit = "drag Baloon Bottle\n";
  const std::size_t at = script.find(fit);
  if (!read || at == std::string::npos) {
    error = "no autoplay script for the balloon";
    return {};
  }
  return script.substr(0, at + fit.size()) + "wait 3\n";
}

class BalloonRun : public experiment_bench::ExperimentRun {
 public:
  BalloonRun() : ExperimentRun(kBalloonScene) {}

  bool playToTheMoment(std::string& error) {
    const std::string script = playToTheInflation(error);
    if (!error.empty() || !play(script, error)) return false;
    fizz_ = effect("Fizz");
    fireworks_ = effect("Fireworks");
    balloon_ = engine.find("Fitted balloon");
    if (!fizz_ || !fireworks_ || !balloon_ || !balloon_->activeInHierarchy() ||
        !fizz_->isPlaying()) {
      error = "the balloon did not start to blow up";
      return false;
    }
    return true;
  }

  // The inflation again from the start once it is full (every 4 s); the fizz and the fireworks
  // fired again as they end. A few tests a frame when nothing is due.
  void keepItGoing() {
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

 private:
  fz::ParticleSystem* fizz_ = nullptr;
  fz::ParticleSystem* fireworks_ = nullptr;
  fz::GameObject* balloon_ = nullptr;
};

void BalloonInflationFrame(benchmark::State& state) {
  timeFrames<BalloonRun>(state);
}
BENCHMARK(BalloonInflationFrame)->Unit(benchmark::kMicrosecond);

void BalloonInflationFrameSoftwareDraw(benchmark::State& state) {
  timeFramesSoftwareDraw<BalloonRun>(state);
}
BENCHMARK(BalloonInflationFrameSoftwareDraw)->Unit(benchmark::kMillisecond);

}  // namespace
