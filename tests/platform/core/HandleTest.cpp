#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "support/TestScene.h"

namespace fz {
namespace {

class Gadget : public Component {};

// Destroys its victim in Update and notes whether the handle still reads it right after.
class Destroyer : public Component {
 public:
  Handle<GameObject> victim;
  bool* sawAlive = nullptr;
  void Update() override {
    if (!victim) return;
    engine().destroy(*victim);
    *sawAlive = victim.alive();
  }
};

// A handle stays usable until the end of the frame of its target's destroy, then reads empty
// for good: a new object that happens to take the old one's memory never revives it.
TEST(Handle, ReadsEmptyOnceTheTargetIsGoneEvenWhenItsMemoryIsReused) {
  TestEngine t;
  GameObject& box = t.make("Box");
  Handle<GameObject> object(&box);
  Handle<Gadget> gadget(&box.addComponent<Gadget>());
  Handle<Component> asComponent = gadget;

  t.frames(1);
  ASSERT_EQ(object.get(), &box);
  t.make("Timer").addComponent<Gadget>();
  Handle<GameObject> timer(t.engine.find("Timer"));

  // Destroyed during a frame: still there for the rest of it.
  bool aliveAfterRequest = false;
  auto& destroyer = timer->addComponent<Destroyer>();
  destroyer.victim = object;
  destroyer.sawAlive = &aliveAfterRequest;
  t.frames(1);
  EXPECT_TRUE(aliveAfterRequest);
  EXPECT_FALSE(object);
  EXPECT_EQ(object.get(), nullptr);
  EXPECT_EQ(gadget.get(), nullptr);
  EXPECT_EQ(asComponent.get(), nullptr);

  // Objects made after the destroy (likely in the freed memory) are not the old one.
  std::vector<Handle<GameObject>> fresh;
  for (int i = 0; i < 16; ++i) {
    GameObject& made = t.make("Box");
    made.addComponent<Gadget>();
    fresh.emplace_back(&made);
  }
  EXPECT_EQ(object.get(), nullptr);
  EXPECT_EQ(gadget.get(), nullptr);
  for (const auto& h : fresh) EXPECT_TRUE(h.alive());
}

TEST(Handle, ObjectsOfAnUnloadedSceneReadEmptySurvivorsStay) {
  TestEngine t;
  GameObject& plain = t.make("Plain");
  GameObject& child = t.make("Child", &plain);
  GameObject& keeper = t.make("Keeper");
  Handle<GameObject> plainHandle(&plain), childHandle(&child), keeperHandle(&keeper);
  Handle<Gadget> plainGadget(&plain.addComponent<Gadget>());
  Handle<Gadget> keeperGadget(&keeper.addComponent<Gadget>());
  t.engine.dontDestroyOnLoad(keeper);
  t.frames(1);

  t.engine.loadScene(1);
  t.frames(1);

  EXPECT_EQ(t.engine.currentSceneIndex(), 1);
  EXPECT_EQ(plainHandle.get(), nullptr);
  EXPECT_EQ(childHandle.get(), nullptr);
  EXPECT_EQ(plainGadget.get(), nullptr);
  EXPECT_EQ(keeperHandle.get(), &keeper);
  EXPECT_EQ(keeperGadget.get(), keeper.getComponent<Gadget>());
}

}  // namespace
}  // namespace fz
