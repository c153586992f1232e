#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "flow/LoadingScene.h"
#include "flow/SceneIndex.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Button.h"
#include "platform/nodes/Collider2D.h"
#include "platform/nodes/Image.h"
#include "support/GameHarness.h"

namespace testing_support {

constexpr double kSettle = 0.3;  // a few frames past a chain's end
inline const std::string kClicked = "sound play \"Clicked\"";

// One drop of an experiment's play and how long the chain it starts runs, in seconds of game
// time (the sums of the chain's tween durations and delays).
struct Step {
  const char* item;
  const char* target;
  double chainSeconds;
};

// A case of an experiment's progress rule: what the store holds before Next() (-1: nothing yet)
// and what it holds after.
struct ProgressCase {
  int stored;
  int expected;
};

inline void PrintTo(const ProgressCase& c, std::ostream* os) {
  *os << "stored " << c.stored << ", expected " << c.expected;
}

inline std::string progressCaseName(const ::testing::TestParamInfo<ProgressCase>& info) {
  return info.param.stored < 0 ? std::string("NothingStored")
                               : "Stored" + std::to_string(info.param.stored);
}

// The fixture of an experiment's tests: the real game started at the experiment's scene, and
// what the tests read off its objects by name. A missing object fails the test that asks.
class ExperimentTest : public ::testing::Test {
 public:
  GameHarness game;

  fz::GameObject& object(const std::string& name) {
    fz::GameObject* found = game.find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  fz::Vec3 local(const std::string& name) { return object(name).transform().localPosition(); }
  fz::Vec3 world(const std::string& name) { return object(name).transform().position(); }
  fz::Vec3 scale(const std::string& name) { return object(name).transform().localScale(); }
  float angle(const std::string& name) { return object(name).transform().localEulerAngles().z; }
  bool active(const std::string& name) { return object(name).activeInHierarchy(); }
  bool shapeOn(const std::string& name) {
    return object(name).getComponent<fz::Collider2D>()->enabled();
  }
  float fill(const std::string& name) { return object(name).getComponent<fz::Image>()->fillAmount; }
  float alpha(const std::string& name) { return object(name).getComponent<fz::Image>()->color.a; }
  bool interactable(const std::string& name) {
    return object(name).getComponent<fz::Button>()->interactable;
  }
  int traced(const std::string& event) const { return game.timesTraced(event); }
  int clicks() const { return game.timesTraced(kClicked); }

  // In the trace of a press of next: the progress is written before the click sounds when it
  // rises, and not written at all when it stays.
  void expectStoredBeforeTheClick(const ProgressCase& c) {
    const std::vector<std::string> events = game.events();
    const auto clicked = std::find(events.begin(), events.end(), kClicked);
    const auto stored = std::find(events.begin(), events.end(),
                                  "pref set UnlockScene " + std::to_string(c.expected));
    EXPECT_NE(clicked, events.end());
    if (c.stored == c.expected)
      EXPECT_EQ(stored, events.end()) << "a value already this high is left alone";
    else
      EXPECT_LT(stored, clicked) << "the progress is stored before the click sounds";
  }

  // Every sound event traced so far, in order, the music's aside.
  std::vector<std::string> soundsBesidesTheMusic() const {
    std::vector<std::string> sounds;
    for (const std::string& e : game.eventsStartingWith("sound "))
      if (e.find("\"Music\"") == std::string::npos) sounds.push_back(e);
    return sounds;
  }

  // After a press of next: on through the loading scene to `scene`.
  void expectLoadingInto(int scene) {
    EXPECT_EQ(fizzy::LoadingScene::sceneInd, scene);
    EXPECT_TRUE(game.waitForScene(fizzy::scenes::kLoading));
    EXPECT_TRUE(game.waitForScene(scene));
  }

  // Drags the step's item onto its target through the pointer and lets its whole chain run.
  void play(const Step& step) {
    ASSERT_TRUE(game.drag(step.item, step.target)) << game.error();
    game.advance(step.chainSeconds + kSettle);
  }

 protected:
  explicit ExperimentTest(int scene, fizzy::Options options = {}) : game(scene, options) {}
};

}  // namespace testing_support
