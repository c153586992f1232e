// The cost of one headless frame of a scene with 1,000 objects, each with a component that does
// a little work every frame, a sprite and a box shape.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/nodes/Collider2D.h"
#include "platform/nodes/SpriteRenderer.h"

namespace {

class Spinner : public fz::Component {
 public:
  void Update() override {
    auto e = transform().localEulerAngles();
    e.z += 90.0f * engine().time().deltaTime;
    transform().setLocalEulerAngles(e);
  }
};

void BM_HeadlessFrame1000Objects(benchmark::State& state) {
  fz::Engine engine;
  engine.setSceneSource([](fz::Engine& e, int index) {
    fz::SceneLoadResult result;
    result.scene = std::make_unique<fz::Scene>(e, index, "bench");
    for (int group = 0; group < 100; ++group) {
      auto& parent = result.scene->createObject("Group " + std::to_string(group));
      for (int i = 0; i < 9; ++i) {
        auto& child = result.scene->createObject("Item", &parent.transform());
        child.transform().setLocalPosition({static_cast<float>(i), 0, 0});
        child.addComponent<Spinner>();
        child.addComponent<fz::SpriteRenderer>();
        child.addComponent<fz::BoxCollider2D>();
      }
      parent.addComponent<Spinner>();
    }
    return result;
  });
  engine.loadScene(0);
  for (auto _ : state) engine.runFrame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_HeadlessFrame1000Objects);

}  // namespace
