// The cost of one round of trigger contacts with 500 shapes (boxes and circles, turned and
// stretched) drifting about the view, so that contacts start and end every frame; and, for
// comparison, testing every pair of the same shapes without the grid.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "DriftingShapes.h"
#include "platform/core/Engine.h"
#include "platform/nodes/Collider2D.h"
#include "platform/systems/TriggerSystem.h"

namespace {

using drifting_shapes::Drifter;
using drifting_shapes::EnterCounter;

// 500 shapes of 0.2 to 0.8 world units over the 19.2 x 10.8 view.
struct ShapeField {
  fz::Engine engine;
  std::vector<Drifter> drifters;
  std::vector<fz::Collider2D*> shapes;
  long enters = 0;

  ShapeField() {
    engine.setSceneSource([this](fz::Engine& e, int index) {
      fz::SceneLoadResult result;
      result.scene = std::make_unique<fz::Scene>(e, index, "bench");
      std::mt19937 random(3);
      std::uniform_real_distribution<float> x(-9.6f, 9.6f), y(-5.4f, 5.4f), size(0.2f, 0.8f),
          angle(0, 360), stretch(0.6f, 1.6f), phase(0, 6.28f);
      for (int i = 0; i < 500; ++i) {
        auto& o = result.scene->createObject("Shape");
        const fz::Vec2 home{x(random), y(random)};
        o.transform().setLocalPosition({home.x, home.y, 0});
        o.transform().setLocalEulerAngles({0, 0, angle(random)});
        o.transform().setLocalScale({stretch(random), stretch(random), 1});
        if (i % 2)
          o.addComponent<fz::BoxCollider2D>().setSize({size(random), size(random)});
        else
          o.addComponent<fz::CircleCollider2D>().setRadius(size(random) / 2);
        o.addComponent<EnterCounter>().enters = &enters;
        drifters.push_back({&o.transform(), home, phase(random)});
        shapes.push_back(o.getComponent<fz::Collider2D>());
      }
      return result;
    });
    engine.loadScene(0);
  }

  void drift(long frame) { drifting_shapes::drift(drifters, frame); }
};

void BM_Triggers500(benchmark::State& state) {
  ShapeField field;
  fz::TriggerSystem& triggers = field.engine.service<fz::TriggerSystem>();
  long frame = 0;
  double contacts = 0;
  for (auto _ : state) {
    field.drift(frame++);
    triggers.step();
    contacts += static_cast<double>(triggers.contactCount());
  }
  state.counters["contacts"] = benchmark::Counter(contacts, benchmark::Counter::kAvgIterations);
  state.counters["enters"] =
      benchmark::Counter(static_cast<double>(field.enters), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Triggers500);

// The same shapes, every pair tested exactly: what the grid saves.
void BM_Triggers500EveryPair(benchmark::State& state) {
  ShapeField field;
  long frame = 0;
  std::vector<fz::WorldShape> world;
  for (auto _ : state) {
    field.drift(frame++);
    world.clear();
    for (const fz::Collider2D* c : field.shapes) world.push_back(c->worldShape());
    long overlaps = 0;
    for (std::size_t i = 0; i < world.size(); ++i)
      for (std::size_t j = i + 1; j < world.size(); ++j) overlaps += world[i].overlaps(world[j]);
    benchmark::DoNotOptimize(overlaps);
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Triggers500EveryPair);

}  // namespace
