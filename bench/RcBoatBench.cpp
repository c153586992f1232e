// The bottle boat's busiest frame: the boat built, the fireworks bursting over it while the motor
// throws its sparks. The scene is played to its end through the pointer by its own autoplay
// script, as a child plays it; from then on the fireworks and the sparks are fired again
// whenever they end, so that every measured frame has both. Counters: see ExperimentBench.h.
#include <benchmark/benchmark.h>

#include <string>

#include "ExperimentBench.h"
#include "platform/nodes/ParticleSystem.h"

namespace {

using experiment_bench::timeFrames;
using experiment_bench::timeFramesSoftwareDraw;

constexpr int kRcBoatScene = 6;

class BoatRun : public experiment_bench::ExperimentRun {
 public:
  BoatRun() : ExperimentRun(kRcBoatScene) {}

  bool playToTheMoment(std::string& error) {
    if (!playAutoplayBeforeLeaving("the boat", error)) return false;
    fireworks_ = effect("Fireworks");
    spark_ = effect("Spark");
    fz::GameObject* next = engine.find("next");
    if (!fireworks_ || !spark_ || !next || !next->activeInHierarchy() || !fireworks_->isPlaying()) {
      error = "the boat did not reach its fireworks";
      return false;
    }
    return true;
  }

  // Fireworks every 2 s and sparks every 1.2 s, fired again as they end. Two tests a frame.
  void keepItGoing() {
    if (!fireworks_->isEmitting()) fireworks_->Play();
    if (!spark_->isEmitting()) spark_->Play();
  }
  std::size_t particles() const {
    return fireworks_->particles().size() + spark_->particles().size();
  }

 private:
  fz::ParticleSystem* fireworks_ = nullptr;
  fz::ParticleSystem* spark_ = nullptr;
};

void RcBoatFinishedFrame(benchmark::State& state) {
  timeFrames<BoatRun>(state);
}
BENCHMARK(RcBoatFinishedFrame)->Unit(benchmark::kMicrosecond);

void RcBoatFinishedFrameSoftwareDraw(benchmark::State& state) {
  timeFramesSoftwareDraw<BoatRun>(state);
}
BENCHMARK(RcBoatFinishedFrameSoftwareDraw)->Unit(benchmark::kMillisecond);

}  // namespace
