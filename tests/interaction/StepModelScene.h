#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/SceneIndex.h"
#include "interaction/Kit.h"
#include "platform/core/Handle.h"
#include "support/GameHarness.h"

namespace fz {
class Collider2D;
class GameObject;
class ParticleSystem;
}  // namespace fz

// A small experiment made for the tests of items and steps (tests/data/steps/scenes/3-steps.json):
// the spoon slides in and goes into the jar; the salt, with its lid on, slides in after it and
// goes into the bowl, which ends the experiment. Pebble, Stone, Crate and the shelf's beakers
// are items for the drag tests.
namespace steptest {

class StepTestManager : public fizzy::ExperimentManager {
 public:

  fz::Handle<fz::GameObject> Spoon, Salt, Indicator, next;
  fz::Handle<fz::ParticleSystem> FireWorks;
  int Counter = 0;
};

class StepTestCollision : public fizzy::StepHandler<StepTestCollision, StepTestManager> {
 public:
  void startUp();
  static const Rows rows;

 private:
  void spoonIntoJar(Contact c);
  void noteSpoonAtJar(Contact c);
  void saltIntoBowl(Contact c);
  void lidOff(Contact c);
  void stoneIntoJar(Contact c);
};

// World places the chains send things to.
inline constexpr float kSpoonSlideInX = -6;
inline constexpr float kSpoonAtJar[] = {4, -1};
inline constexpr float kSaltInBowl[] = {5.5f, 3.5f};
inline constexpr float kLidAside[] = {2.5f, 4.5f};
inline constexpr float kStoneInJar[] = {4, -1.5f};
inline constexpr double kStoneChainSeconds = 1.0;

// The real game, headless, started on the test scene: build index 3 of a content folder that is
// the build's own with this scene in place of the balloon.
std::unique_ptr<testing_support::GameHarness> startStepScene();

// Tests on the test scene, driven through the pointer path of the scripts.
class StepSceneTest : public ::testing::Test {
 protected:
  void SetUp() override;

  fz::GameObject& object(const std::string& name) const;
  fizzy::Drag& drag(const std::string& name) const;
  fz::Vec3 position(const std::string& name) const;
  bool shapeOn(const std::string& name) const;
  // The sorting layers of the sprites of the object and its active descendants.
  std::vector<std::string> layers(const std::string& name) const;
  // Presses at a world point, whatever is there.
  void pressAt(fz::Vec2 world);
  void moveTo(fz::Vec2 world);
  void release();

  std::unique_ptr<testing_support::GameHarness> game;
};

}  // namespace steptest
