// The volcano's busiest frame: smoke pouring out of the crater, the lava filling and the
// fireworks bursting, all at once. The scene is played to its end through the pointer, as a
// child plays it; from then on the fireworks are fired again whenever they end and the lava
// fill is started again whenever it is full, so that every measured frame has all three.
// Counters as every experiment's benchmark has them (ExperimentBench.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "ExperimentBench.h"
#include "interaction/Kit.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/sdl/render/Renderer.h"
#include "platform/sdl/render/SoftwareFrame.h"
#include "platform/systems/Camera.h"
#include "platform/tween/Tween.h"

namespace {

constexpr int kVolcanoScene = 8;

// The five drags, each after its chain has brought the next item in, and on into the fireworks.
constexpr const char* kPlayToTheEnd = R"(
wait 2
drag "Baking soda" Bottle
wait 6
drag "Glue gun" Bottle
wait 4.8
drag Paper Bottle
wait 2
drag Clay Bottle
wait 2.8
drag Vinegar Clay
wait 11
)";

using experiment_bench::timeFrames;
using experiment_bench::timeFramesSoftwareDraw;

class VolcanoRun : public experiment_bench::ExperimentRun {
 public:
  VolcanoRun() : ExperimentRun(kVolcanoScene) {}

  // Plays the experiment through the pointer to its fireworks; false with `error` if it cannot.
  bool playToTheMoment(std::string& error) {
    if (!play(kPlayToTheEnd, error)) return false;
    fireworks_ = effect("Fireworks");
    smoke_ = effect("Smoke");
    lava_ = fizzy::imageOf(engine.find("Lava"));
    if (!fireworks_ || !smoke_ || !lava_ || !fireworks_->isPlaying() || !smoke_->isPlaying()) {
      error = "the volcano did not reach its fireworks";
      return false;
    }
    return true;
  }

  // Keeps all three going: fires the fireworks again once their bursts end (every 2 s) and
  // fills the lava again once it is full (every 5 s). Two tests a frame when nothing is due.
  void keepItGoing() {
    if (!fireworks_->isEmitting()) fireworks_->Play();
    if (lava_->fillAmount >= 1.0f) {
      lava_->fillAmount = 0;
      fz::fill(lava_, 1, 5.0f).play();
    }
  }

  std::size_t particles() const {
    return fireworks_->particles().size() + smoke_->particles().size();
  }
  const fz::ParticleSystem& smoke() const { return *smoke_; }

 private:
  fz::ParticleSystem* fireworks_ = nullptr;
  fz::ParticleSystem* smoke_ = nullptr;
  fz::Image* lava_ = nullptr;
};

void VolcanoEruptionFrame(benchmark::State& state) {
  timeFrames<VolcanoRun>(state);
}
BENCHMARK(VolcanoEruptionFrame)->Unit(benchmark::kMicrosecond);

void VolcanoEruptionFrameSoftwareDraw(benchmark::State& state) {
  timeFramesSoftwareDraw<VolcanoRun>(state);
}
BENCHMARK(VolcanoEruptionFrameSoftwareDraw)->Unit(benchmark::kMillisecond);

// The eruption's drawing alone, in software at 1920 x 1080: one moment of it, with the smoke at
// its thickest and a firework in full bloom, drawn again and again. Argument 0 paints the
// particles onto the frame's pixels, as every software frame does; 1 has SDL fill them as
// textured triangles, as they were drawn before. "puffs" counts the smoke's particles,
// "puffMpx" the millions of pixels their squares cover, "particles" all particles.
void VolcanoEruptionDrawSoftware(benchmark::State& state) {
  VolcanoRun run;
  std::string error;
  if (!run.playToTheMoment(error)) return state.SkipWithError(error.c_str());
  // Two seconds of eruption to learn how full a frame gets, then on to a frame that full.
  std::size_t most = 0;
  for (int i = 0; i < 120; ++i) {
    run.keepItGoing();
    run.frame();
    most = std::max(most, run.particles());
  }
  for (int i = 0; i < 240 && run.particles() * 10 < most * 9; ++i) {
    run.keepItGoing();
    run.frame();
  }
  fz::SoftwareFrame picture(1920, 1080, &run.engine.log());
  if (!picture.ready()) return state.SkipWithError(picture.error().c_str());
  if (state.range(0) == 1) picture.renderer().setPixelSurface(nullptr);
  picture.draw(run.engine);  // every picture rasterised once, as after the first frame
  for (auto _ : state) {
    picture.draw(run.engine);
    benchmark::DoNotOptimize(picture.surface()->pixels);
  }
  const float perUnit = run.engine.service<fz::Camera>().pixelsPerWorldUnit();
  double covered = 0;
  for (const auto& p : run.smoke().particles()) {
    const double side = run.smoke().sizeOf(p) * perUnit;
    covered += side * side;
  }
  state.SetLabel(state.range(0) == 0 ? "painted" : "SDL triangles");
  state.counters["puffs"] = static_cast<double>(run.smoke().particles().size());
  state.counters["puffMpx"] = covered / 1e6;
  state.counters["particles"] = static_cast<double>(run.particles());
}
BENCHMARK(VolcanoEruptionDrawSoftware)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
