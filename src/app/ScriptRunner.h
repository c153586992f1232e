#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace fz {
class Engine;
class GameObject;
}  // namespace fz

namespace fizzy {

// Drives the game from a script: one command a line, `#` starts a comment. Names are object
// names or Parent/Child paths; a name with spaces is written in double quotes
// (drag "Baking soda" Bottle). A line that cannot be done stops the run with a message naming
// its number and text.
class ScriptRunner {
 public:
  struct Hooks {
    std::function<void()> frame;  // runs one frame (input, engine frame, present)
    std::function<bool(const std::string& name, std::string& error)> screenshot;
    std::function<fz::Vec2(fz::Vec2 world)> worldToScreen;  // for the pointer lines
  };

  ScriptRunner(fz::Engine& engine, Hooks hooks);

  // Checks every line first, then runs them. False on the first line that fails; see error().
  bool run(const std::string& text, const std::string& label);
  const std::string& error() const { return error_; }

  // How long a line waits for an object or a scene to arrive, in unscaled seconds.
  double patience = 15.0;
  // The longest `wait`: a day of game time. Anything longer is a slip of the pen that would
  // never end (a frame adds nothing to 1e308 seconds).
  static constexpr double kLongestWait = 24 * 60 * 60;
  int dragSteps = 10;

  struct Command {
    int line = 0;
    std::string text;
    std::string verb;
    std::vector<std::string> args;
  };
  // Splits a script into commands; syntax errors are added to `errors`.
  static std::vector<Command> parse(const std::string& text, const std::string& label,
                                    std::vector<std::string>& errors);
  // Empty when a picture may be written under this name: a plain file name, so that it lands in
  // the screenshot folder and nowhere else; otherwise why it may not.
  static std::string pictureNameProblem(const std::string& name);
  // The words of a command that name scene objects (none for a form that takes a point).
  static std::vector<std::string> objectNames(const Command& c);

 private:
  bool runCommand(const Command& c);
  bool fail(const Command& c, const std::string& why);
  void frame();
  bool waitSeconds(double seconds);
  bool waitUntil(const std::function<bool()>& arrived);
  fz::GameObject* waitForObject(const std::string& name);
  fz::GameObject* waitUntilPressable(const std::string& name, bool orNothing, std::string& why);
  std::string offScreen(fz::GameObject& object) const;
  std::string notPressable(fz::GameObject& object, bool orNothing) const;
  std::optional<fz::Vec2> screenPointOf(fz::GameObject& object);
  bool pointerTo(fz::Vec2 screen);

  fz::Engine& engine_;
  Hooks hooks_;
  std::string label_;
  std::string error_;
  std::string why_;
};

}  // namespace fizzy
