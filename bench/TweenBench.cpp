// Tween library costs: advancing 10,000 running tweens of mixed kinds by one frame, and starting
// and finishing 10,000 tweens with completion callbacks (allocations counted by a counting
// operator new; the steady state should make none). Its own executable, bench_tweens, because
// of the counting operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/nodes/AudioSource.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

// The replacement operators below pair operator new with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// A scene of kTweens objects, every fourth one the child of a scaled, turned parent, each with
// a sprite, an image and an audio source to fade.
struct Lab {
  fz::Engine engine;
  std::vector<fz::GameObject*> objects;

  Lab() {
    engine.setHeadless(true);
    engine.setSceneSource([](fz::Engine& e, int index) {
      fz::SceneLoadResult r;
      r.scene = std::make_unique<fz::Scene>(e, index, "bench");
      return r;
    });
    engine.loadScene(0);
    fz::Scene& scene = *engine.currentScene();
    fz::GameObject& tray = scene.createObject("Tray");
    tray.transform().setLocalPosition({3, 1, 0});
    tray.transform().setLocalScale({2, 2, 1});
    tray.transform().setLocalEulerAngles({0, 0, 15});
    for (int i = 0; i < kTweens; ++i) {
      fz::GameObject& o = scene.createObject("Item", i % 4 == 0 ? &tray.transform() : nullptr);
      o.addComponent<fz::SpriteRenderer>();
      o.addComponent<fz::Image>();
      o.addComponent<fz::AudioSource>();
      objects.push_back(&o);
    }
  }

  fz::Tweens& tweens() { return engine.service<fz::Tweens>(); }
};

// The ten tween words in turn.
fz::Tween mixed(fz::GameObject& o, int i, float seconds) {
  const float f = static_cast<float>(i % 17);
  switch (i % 10) {
    case 0:
      return fz::moveTo(o, {f, -f, 0}, seconds);
    case 1:
      return fz::moveX(o, f, seconds);
    case 2:
      return fz::localMove(o, {-105, 154, 0}, seconds);
    case 3:
      return fz::localMoveY(o, f, seconds);
    case 4:
      return fz::localRotate(o, {0, 0, -65}, seconds);
    case 5:
      return fz::scale(o, 0.6f, seconds);
    case 6:
      return fz::fade(o.getComponent<fz::SpriteRenderer>(), 0, seconds);
    case 7:
      return fz::fade(o.getComponent<fz::Image>(), 0, seconds);
    case 8:
      return fz::fade(o.getComponent<fz::AudioSource>(), 0, seconds);
    default:
      return fz::fill(o.getComponent<fz::Image>(), 0.5f, seconds);
  }
}

void BM_AdvanceRunningTweens(benchmark::State& state) {
  Lab lab;
  fz::Tweens& tweens = lab.tweens();
  for (int i = 0; i < kTweens; ++i)
    mixed(*lab.objects[i], i, 1e6f).ease(static_cast<fz::Ease>(i % fz::kEaseCount)).play();
  tweens.advance(kFrame);  // every tween past its start
  for (auto _ : state) tweens.advance(kFrame);
  if (tweens.runningCount() != kTweens) state.SkipWithError("tweens ended during the run");
  state.SetItemsProcessed(state.iterations() * kTweens);
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AdvanceRunningTweens)->Unit(benchmark::kMicrosecond);

// Each iteration starts kTweens zero-second tweens, each with a callback holding a handle and
// a counter, and finishes them all in one frame of the tween stage.
void BM_StartAndFinishTweens(benchmark::State& state) {
  Lab lab;
  fz::Tweens& tweens = lab.tweens();
  long calls = 0;
  auto round = [&] {
    for (int i = 0; i < kTweens; ++i) {
      fz::Handle<fz::GameObject> item(lab.objects[i]);
      mixed(*lab.objects[i], i, 0)
          .onComplete([item, &calls] {
            if (item) ++calls;
          })
          .play();
    }
    tweens.advance(kFrame);
  };
  round();  // grows the pools once
  const long before = allocations.load();
  for (auto _ : state) round();
  const long made = allocations.load() - before;
  if (calls != (static_cast<long>(state.iterations()) + 1) * kTweens)
    state.SkipWithError("not every callback ran");
  const double tweensRun = static_cast<double>(state.iterations()) * kTweens;
  state.SetItemsProcessed(state.iterations() * kTweens);
  state.counters["allocs_per_tween"] = static_cast<double>(made) / tweensRun;
  state.counters["ns_per_tween"] =
      benchmark::Counter(tweensRun, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StartAndFinishTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
