#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "support/RunProgram.h"

namespace fz {
class Backend;
class SceneLoader;
}  // namespace fz

namespace testing_support {

// The real game, headless, on the build's content, with a fresh data folder and a virtual
// clock of 1/60 s frames. It is driven through the same pointer path a child uses:
//   GameHarness game(8);                // start at the volcano
//   game.advance(2.5);
//   ASSERT_TRUE(game.drag("Baking soda", "Bottle")) << game.error();
//   EXPECT_TRUE(game.traced("sound play \"powder\""));
// Every process-wide static of the game is reset when a harness starts.
class GameHarness {
 public:
  explicit GameHarness(int startScene = 0, fizzy::Options options = {});
  ~GameHarness();

  fz::Engine engine;
  TempDir data{"fizzy-game"};

  // Lines of the script language (see the README); false with error() when one fails.
  bool run(const std::string& scriptLines);
  // What a script runner (or the autoplay) needs to drive this game.
  fizzy::ScriptRunner::Hooks hooks();
  const fz::SceneLoader& loader() const { return *loader_; }
  bool drag(const std::string& item, const std::string& target);
  bool click(const std::string& name);
  bool press(const std::string& name);
  bool moveTo(const std::string& name);
  bool release();
  bool back();
  // A finger landing where the object is seen, whatever is there to take it (a panel over it,
  // another item in front): pressAt, tapAt (press and let go) and dragAt (to where the target is
  // seen). For the tests of a child's mischief; the lines above press only the object itself.
  bool pressAt(const std::string& name);
  bool tapAt(const std::string& name);
  bool dragAt(const std::string& item, const std::string& target);
  // Whether the object's place is inside the view (where a finger can reach it).
  bool onScreen(const std::string& name) const;
  const std::string& error() const { return error_; }

  void frames(int n);
  void advance(double seconds);  // unscaled seconds
  // Runs frames until scene `index` is current (false after `patience` unscaled seconds).
  bool waitForScene(int index, double patience = 15.0);

  int scene() const { return engine.currentSceneIndex(); }
  fz::GameObject* find(const std::string& nameOrPath) const;
  template <class T>
  T* component(const std::string& nameOrPath) const {
    fz::GameObject* object = find(nameOrPath);
    return object ? object->getComponent<T>() : nullptr;
  }

  // Trace events without time stamps, in order.
  std::vector<std::string> events() const { return engine.trace().events(); }
  bool traced(const std::string& event) const;
  int timesTraced(const std::string& event) const;
  // Events that start with a prefix ("sound play"), in order.
  std::vector<std::string> eventsStartingWith(const std::string& prefix) const;
  void clearTrace() { engine.trace().clear(); }

  // Writes what the game shows now as a PNG (software drawing, 1920 x 1080).
  bool picture(const std::string& pngPath);

 private:
  void frame();

  std::unique_ptr<fz::SceneLoader> loader_;
  std::unique_ptr<fz::Backend> backend_;
  std::string error_;
};

}  // namespace testing_support
