// Walking water's busiest frame: the fireworks bursting over the four beakers while the colour
// climbs the last tissue. The scene is played to its end through the pointer by its own autoplay
// script, as a child plays it; from then on the fireworks are fired again whenever they end and
// the last tissue's colour starts climbing again whenever it has reached the fourth beaker, so
// that every measured frame has both. Counters: see ExperimentBench.h.
#include <benchmark/benchmark.h>

#include <string>

#include "ExperimentBench.h"
#include "interaction/Kit.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/tween/Tween.h"

namespace {

using experiment_bench::timeFrames;
using experiment_bench::timeFramesSoftwareDraw;

constexpr int kWalkingWaterScene = 7;

class WalkingWaterRun : public experiment_bench::ExperimentRun {
 public:
  WalkingWaterRun() : ExperimentRun(kWalkingWaterScene) {}

  bool playToTheMoment(std::string& error) {
    if (!playAutoplayBeforeLeaving("walking water", error)) return false;
    fireworks_ = effect("Fireworks");
    climbing_ = fizzy::imageOf(engine.find("Green water"));
    fz::GameObject* next = engine.find("next");
    if (!fireworks_ || !climbing_ || !next || !next->activeInHierarchy() ||
        !fireworks_->isPlaying()) {
      error = "walking water did not reach its fireworks";
      return false;
    }
    return true;
  }

  // Fireworks every 2 s and the climb every 1 s, started again as they end. Two tests a frame.
  void keepItGoing() {
    if (!fireworks_->isEmitting()) fireworks_->Play();
    if (climbing_->fillAmount >= 1.0f) {
      climbing_->fillAmount = 0;
      fz::fill(climbing_, 1, 1.0f).play();
    }
  }
  std::size_t particles() const { return fireworks_->particles().size(); }

 private:
  fz::ParticleSystem* fireworks_ = nullptr;
  fz::Image* climbing_ = nullptr;
};

void WalkingWaterFireworksFrame(benchmark::State& state) {
  timeFrames<WalkingWaterRun>(state);
}
BENCHMARK(WalkingWaterFireworksFrame)->Unit(benchmark::kMicrosecond);

void WalkingWaterFireworksFrameSoftwareDraw(benchmark::State& state) {
  timeFramesSoftwareDraw<WalkingWaterRun>(state);
}
BENCHMARK(WalkingWaterFireworksFrameSoftwareDraw)->Unit(benchmark::kMillisecond);

}  // namespace
