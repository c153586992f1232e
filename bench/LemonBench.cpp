// The lemon battery's busiest frame: the bulb lit, its sparks flying and its glow pulsing while
// the fireworks burst. The scene is played to its end through the pointer by its own autoplay
// script, as a child plays it (the advertisement break in the middle included); from then on the
// sparks and the fireworks are fired again whenever they end, so that every measured frame has
// both. Counters: see ExperimentBench.h.
#include <benchmark/benchmark.h>

#include <string>

#include "ExperimentBench.h"
#include "platform/nodes/ParticleSystem.h"

namespace {

using experiment_bench::timeFrames;
using experiment_bench::timeFramesSoftwareDraw;

constexpr int kLemonScene = 4;

class LemonRun : public experiment_bench::ExperimentRun {
 public:
  LemonRun() : ExperimentRun(kLemonScene) {}

  bool playToTheMoment(std::string& error) {
    if (!playAutoplayBeforeLeaving("the lemon battery", error)) return false;
    spark_ = effect("Spark");
    fireworks_ = effect("Fireworks");
    fz::GameObject* lit = engine.find("BulbOn");
    if (!spark_ || !fireworks_ || !lit || !lit->activeInHierarchy() || !fireworks_->isPlaying()) {
      error = "the lemon battery did not light its bulb";
      return false;
    }
    return true;
  }

  // Sparks every 1.2 s and fireworks every 2 s, fired again as they end. Two tests a frame.
  void keepItGoing() {
    if (!spark_->isEmitting()) spark_->Play();
    if (!fireworks_->isEmitting()) fireworks_->Play();
  }
  std::size_t particles() const {
    return spark_->particles().size() + fireworks_->particles().size();
  }

 private:
  fz::ParticleSystem* spark_ = nullptr;
  fz::ParticleSystem* fireworks_ = nullptr;
};

void LemonBulbLitFrame(benchmark::State& state) {
  timeFrames<LemonRun>(state);
}
BENCHMARK(LemonBulbLitFrame)->Unit(benchmark::kMicrosecond);

void LemonBulbLitFrameSoftwareDraw(benchmark::State& state) {
  timeFramesSoftwareDraw<LemonRun>(state);
}
BENCHMARK(LemonBulbLitFrameSoftwareDraw)->Unit(benchmark::kMillisecond);

}  // namespace
