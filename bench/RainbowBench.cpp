// The rainbow's busiest frame: the fireworks bursting over the rainbow while the torch's light
// twinkles on it and the rainbow fades in. The scene is played to its end through the pointer by
// its own autoplay script (twelve pours, three stirs, the ad break, the torch), as a child plays
// it; from then on the fireworks are fired again whenever they end and the rainbow fades in
// again from clear whenever it is fully there, so that every measured frame has all three.
// Counters: see ExperimentBench.h.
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

constexpr int kRainbowScene = 5;

class RainbowRun : public experiment_bench::ExperimentRun {
 public:
  RainbowRun() : ExperimentRun(kRainbowScene) {}

  bool playToTheMoment(std::string& error) {
    if (!playAutoplayBeforeLeaving("the rainbow", error)) return false;
    fireworks_ = effect("Fireworks");
    twinkle_ = effect("Twinkle");
    rainbow_ = fizzy::imageOf(engine.find("Rainbow"));
    fz::GameObject* next = engine.find("next");
    if (!fireworks_ || !twinkle_ || !rainbow_ || !next || !next->activeInHierarchy() ||
        !fireworks_->isPlaying() || !twinkle_->isPlaying()) {
      error = "the rainbow did not reach its fireworks";
      return false;
    }
    return true;
  }

  // Fireworks every 2 s and the rainbow's 2.5 s fade, started again as they end. Two tests a
  // frame when nothing is due.
  void keepItGoing() {
    if (!fireworks_->isEmitting()) fireworks_->Play();
    if (rainbow_->color.a >= 1.0f) {
      rainbow_->color.a = 0;
      fz::fade(rainbow_, 1, 2.5f).play();
    }
  }
  std::size_t particles() const {
    return fireworks_->particles().size() + twinkle_->particles().size();
  }

 private:
  fz::ParticleSystem* fireworks_ = nullptr;
  fz::ParticleSystem* twinkle_ = nullptr;
  fz::Image* rainbow_ = nullptr;
};

void RainbowFireworksFrame(benchmark::State& state) {
  timeFrames<RainbowRun>(state);
}
BENCHMARK(RainbowFireworksFrame)->Unit(benchmark::kMicrosecond);

void RainbowFireworksFrameSoftwareDraw(benchmark::State& state) {
  timeFramesSoftwareDraw<RainbowRun>(state);
}
BENCHMARK(RainbowFireworksFrameSoftwareDraw)->Unit(benchmark::kMillisecond);

}  // namespace
