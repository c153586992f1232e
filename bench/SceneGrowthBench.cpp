// How the engine's costs grow with the scene: unloading a scene, and one round of trigger
// contacts (alone, in a whole frame, and in a frame that changes the hierarchy), swept from 100
// to 100,000 objects. "per_object" (items_per_second inverted) should stay flat along each
// sweep: nothing here may cost more per object in a bigger scene.
//
// The trigger field keeps its density as it grows (0.4 shapes of 0.2 to 0.8 world units per
// square unit, the density of a busy experiment), so that each shape has as many neighbours at
// 100 objects as at 100,000, and they drift so that contacts start and end every frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "DriftingShapes.h"
#include "platform/core/Engine.h"
#include "platform/nodes/Collider2D.h"
#include "platform/nodes/SpriteRenderer.h"
#include "platform/systems/TriggerSystem.h"

namespace {

using drifting_shapes::Drifter;
using drifting_shapes::EnterCounter;

constexpr float kShapesPerSquareUnit = 0.4f;

// `count` objects in groups of ten (a parent and nine children, as scenes are built), each
// with a trigger shape and a component that hears its contacts; `huge` of them (the first ones)
// are boxes as large as the whole field, as a backdrop's or a table's shape can be.
struct GrowingField {
  fz::Engine engine;
  std::vector<Drifter> drifters;
  long enters = 0;

  explicit GrowingField(int count, int huge = 0) {
    engine.setSceneSource([this, count, huge](fz::Engine& e, int index) {
      fz::SceneLoadResult result;
      result.scene = std::make_unique<fz::Scene>(e, index, "bench");
      if (index != 0) return result;  // scene 1 is empty: what the unload sweep loads next
      const float side = std::sqrt(static_cast<float>(count) / kShapesPerSquareUnit);
      std::mt19937 random(5);
      std::uniform_real_distribution<float> place(-side / 2, side / 2), size(0.2f, 0.8f),
          angle(0, 360), stretch(0.6f, 1.6f), phase(0, 6.28f);
      fz::Transform* group = nullptr;
      for (int i = 0; i < count; ++i) {
        auto& o = result.scene->createObject("Shape", i % 10 ? group : nullptr);
        if (i % 10 == 0) group = &o.transform();
        const fz::Vec2 home{place(random), place(random)};
        const fz::Vec2 local =
            i % 10 ? fz::Vec2{home.x - group->position().x, home.y - group->position().y} : home;
        o.transform().setLocalPosition({local.x, local.y, 0});
        o.transform().setLocalEulerAngles({0, 0, angle(random)});
        o.transform().setLocalScale({stretch(random), stretch(random), 1});
        if (i < huge)
          o.addComponent<fz::BoxCollider2D>().setSize({side, side / (1.0f + i)});
        else if (i % 2)
          o.addComponent<fz::BoxCollider2D>().setSize({size(random), size(random)});
        else
          o.addComponent<fz::CircleCollider2D>().setRadius(size(random) / 2);
        o.addComponent<EnterCounter>().enters = &enters;
        o.addComponent<fz::SpriteRenderer>();
        drifters.push_back({&o.transform(), local, phase(random)});
      }
      return result;
    });
    engine.loadScene(0);
  }

  void drift(long frame) { drifting_shapes::drift(drifters, frame); }
};

// "per_object": seconds of one iteration divided by the object count.
void reportPerObject(benchmark::State& state, int count) {
  state.counters["per_object"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void sweep(benchmark::internal::Benchmark* b) {
  for (int n : {100, 1000, 10000, 100000}) b->Arg(n);
}

// Times `work(frame)` once an iteration, the field drifting (untimed) before each.
template <class Work>
void timeDrifting(benchmark::State& state, GrowingField& field, Work work) {
  long frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    field.drift(frame++);
    state.ResumeTiming();
    work(frame);
  }
  reportPerObject(state, static_cast<int>(field.drifters.size()));
}

// One round of contact finding and enter events.
void TriggersByObjectCount(benchmark::State& state) {
  GrowingField field(static_cast<int>(state.range(0)));
  fz::TriggerSystem& triggers = field.engine.service<fz::TriggerSystem>();
  double contacts = 0;
  timeDrifting(state, field, [&](long) {
    triggers.step();
    contacts += static_cast<double>(triggers.contactCount());
  });
  state.counters["contacts"] = benchmark::Counter(contacts, benchmark::Counter::kAvgIterations);
}
BENCHMARK(TriggersByObjectCount)->Apply(sweep)->Unit(benchmark::kMicrosecond);

// The same round with four shapes that cover the field (each meets every shape near it).
void TriggersWithHugeShapesByObjectCount(benchmark::State& state) {
  GrowingField field(static_cast<int>(state.range(0)), 4);
  fz::TriggerSystem& triggers = field.engine.service<fz::TriggerSystem>();
  timeDrifting(state, field, [&](long) { triggers.step(); });
}
BENCHMARK(TriggersWithHugeShapesByObjectCount)->Apply(sweep)->Unit(benchmark::kMicrosecond);

// A whole headless frame (updates, tweens, delayed calls, triggers) of the same field.
void FrameWithTriggersByObjectCount(benchmark::State& state) {
  GrowingField field(static_cast<int>(state.range(0)));
  field.engine.service<fz::TriggerSystem>();  // joins the frame, as the game's set-up does
  timeDrifting(state, field, [&](long) { field.engine.runFrame(1.0f / 60.0f); });
}
BENCHMARK(FrameWithTriggersByObjectCount)->Apply(sweep)->Unit(benchmark::kMicrosecond);

// The same frame where the hierarchy changes every frame (one object hidden or shown again), so
// that what the frame visits is walked out anew each time: the cost of a scene that keeps
// making, hiding or moving objects.
void FrameWithTriggersAndAChangeEachFrameByObjectCount(benchmark::State& state) {
  GrowingField field(static_cast<int>(state.range(0)));
  field.engine.service<fz::TriggerSystem>();
  fz::GameObject& flicker = field.drifters.back().transform->gameObject();
  timeDrifting(state, field, [&](long frame) {
    flicker.setActive(frame % 2 == 0);
    field.engine.runFrame(1.0f / 60.0f);
  });
}
BENCHMARK(FrameWithTriggersAndAChangeEachFrameByObjectCount)
    ->Apply(sweep)
    ->Unit(benchmark::kMicrosecond);

// Leaving a scene of `count` objects for an empty one: every component told, everything freed.
void UnloadByObjectCount(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto field = std::make_unique<GrowingField>(count);
    field->engine.runFrame(1.0f / 60.0f);
    state.ResumeTiming();
    field->engine.loadScene(1);
    state.PauseTiming();
    field.reset();
    state.ResumeTiming();
  }
  reportPerObject(state, count);
}
BENCHMARK(UnloadByObjectCount)->Apply(sweep)->Unit(benchmark::kMicrosecond);

}  // namespace
