#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace testing_support {

// Every lifecycle call of every Recorder, as "<object> <call>"; tests add their own lines (a
// "|" at each frame's end, say) with note(). Clear it in each test's set-up.
inline std::vector<std::string> journal;

inline void note(const std::string& line) {
  journal.push_back(line);
}

class Recorder : public fz::Component {
 public:
  void Awake() override { say("Awake"); }
  void OnEnable() override { say("OnEnable"); }
  void Start() override { say("Start"); }
  void Update() override { say("Update"); }
  void OnDisable() override { say("OnDisable"); }
  void OnDestroy() override { say("OnDestroy"); }

 private:
  void say(const std::string& call) { note(gameObject().name + " " + call); }
};

// Runs a test's own code in its Update; silent otherwise.
class Script : public fz::Component {
 public:
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

}  // namespace testing_support
