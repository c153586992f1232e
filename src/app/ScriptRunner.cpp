#include "app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/store/KeyValueStore.h"
#include "platform/systems/PointerSystem.h"

namespace fizzy {

using fz::Engine;
using fz::GameObject;
using fz::PointerSystem;
using fz::Vec2;

namespace {

// Splits a line into words; "double quoted words" stay together.
bool splitWords(const std::string& line, std::vector<std::string>& out, std::string& why) {
  size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string::npos) {
        why = "a quoted name is not closed";
        return false;
      }
      word = line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
        word += line[i++];
    }
    out.push_back(word);
  }
  return true;
}

std::optional<double> number(const std::string& text) {
  double value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// What the camera shows at the design shape, in world units: a tap can land only there.
constexpr double kHalfWidth = 9.6, kHalfHeight = 5.4;

bool inTheWorld(double x, double y) {
  return std::fabs(x) <= kHalfWidth && std::fabs(y) <= kHalfHeight;
}

// "press X Y" and "move X Y": a world point rather than an object.
bool atPoint(const ScriptRunner::Command& c) {
  return (c.verb == "move" || c.verb == "press") && c.args.size() == 2;
}

// verb -> allowed argument counts
const std::map<std::string, std::vector<size_t>>& grammar() {
  static const std::map<std::string, std::vector<size_t>> g = {
      {"wait", {1}},          {"drag", {2}},        {"press", {1, 2}},
      {"release", {0}},       {"move", {1, 2}},     {"click", {1}},
      {"back", {0}},          {"screenshot", {1}},  {"expect-scene", {1}},
      {"expect-active", {1}}, {"expect-pref", {2}}, {"click-if-active", {1}}};
  return g;
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, Hooks hooks)
    : engine_(engine), hooks_(std::move(hooks)) {}

std::vector<ScriptRunner::Command> ScriptRunner::parse(const std::string& text,
                                                       const std::string& label,
                                                       std::vector<std::string>& errors) {
  std::vector<Command> commands;
  std::istringstream in(text);
  std::string raw;
  for (int lineNumber = 1; std::getline(in, raw); ++lineNumber) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    Command c;
    c.line = lineNumber;
    c.text = raw;
    std::string body = raw;
    // A # starts a comment unless it is inside quotes.
    bool quoted = false;
    for (size_t i = 0; i < body.size(); ++i) {
      if (body[i] == '"') quoted = !quoted;
      if (body[i] == '#' && !quoted) {
        body.resize(i);
        break;
      }
    }
    std::vector<std::string> words;
    std::string why;
    const auto where = label + ":" + std::to_string(lineNumber) + ": \"" + raw + "\": ";
    if (!splitWords(body, words, why)) {
      errors.push_back(where + why);
      continue;
    }
    if (words.empty()) continue;
    c.verb = words.front();
    c.args.assign(words.begin() + 1, words.end());
    auto rule = grammar().find(c.verb);
    if (rule == grammar().end()) {
      errors.push_back(where + "unknown command \"" + c.verb + "\"");
      continue;
    }
    bool countOk = false;
    for (size_t n : rule->second) countOk = countOk || n == c.args.size();
    if (!countOk) {
      errors.push_back(where + "wrong number of words for " + c.verb);
      continue;
    }
    if ((c.verb == "wait" && (!number(c.args[0]) || *number(c.args[0]) < 0)) ||
        (c.verb == "expect-scene" && !number(c.args[0])) ||
        (c.verb == "expect-pref" && !number(c.args[1])) ||
        (atPoint(c) && (!number(c.args[0]) || !number(c.args[1])))) {
      errors.push_back(where + "expected a number");
      continue;
    }
    if (atPoint(c) && !inTheWorld(*number(c.args[0]), *number(c.args[1]))) {
      std::ostringstream why;
      why << where << "the point is outside the world (x from " << -kHalfWidth << " to "
          << kHalfWidth << ", y from " << -kHalfHeight << " to " << kHalfHeight << ")";
      errors.push_back(why.str());
      continue;
    }
    commands.push_back(std::move(c));
  }
  return commands;
}

bool ScriptRunner::run(const std::string& text, const std::string& label) {
  label_ = label;
  std::vector<std::string> errors;
  const auto commands = parse(text, label, errors);
  if (!errors.empty()) {
    error_ = errors.front();
    return false;
  }
  // A game that quits while lines remain did not do what the script asks of it.
  for (const auto& c : commands) {
    if (engine_.stopped()) return fail(c, "the game quit before this line could run");
    if (!runCommand(c)) return false;
  }
  if (!engine_.fatalErrors().empty()) {
    error_ = label + ": the game stopped: " + engine_.fatalErrors().front();
    return false;
  }
  return true;
}

bool ScriptRunner::fail(const Command& c, const std::string& why) {
  error_ = label_ + ":" + std::to_string(c.line) + ": \"" + c.text + "\": " + why;
  return false;
}

void ScriptRunner::frame() {
  if (hooks_.frame) hooks_.frame();
}

bool ScriptRunner::waitSeconds(double seconds) {
  double waited = 0;
  while (waited + 1e-9 < seconds && !engine_.stopped()) {
    frame();
    waited += engine_.time().unscaledDeltaTime;
  }
  return true;
}

// Runs frames until `arrived` holds, for at most `patience`; false when it never did.
bool ScriptRunner::waitUntil(const std::function<bool()>& arrived) {
  double waited = 0;
  while (!arrived()) {
    if (waited >= patience || engine_.stopped()) return false;
    frame();
    waited += engine_.time().unscaledDeltaTime;
  }
  return true;
}

// Waits for an active object of that name: scenes arrive and items slide in.
GameObject* ScriptRunner::waitForObject(const std::string& name) {
  GameObject* found = nullptr;
  waitUntil([&] { return (found = engine_.find(name, false)) != nullptr; });
  return found;
}

// Empty when the object's place is in view; otherwise why a finger cannot reach it.
std::string ScriptRunner::offScreen(GameObject& object) const {
  const Vec2 p = object.transform().position().xy();
  if (inTheWorld(p.x, p.y)) return "";
  std::ostringstream why;
  why << "\"" << object.path() << "\" is off the screen, at (" << p.x << ", " << p.y << ")";
  return why.str();
}

// Whether a press at the object's place reaches it: the press goes to the topmost thing there
// that takes presses, which must be the object itself (or one of its own parts, or the part of it
// that is named), or nothing at all.
std::string ScriptRunner::notPressable(GameObject& object) const {
  if (std::string away = offScreen(object); !away.empty()) return away;
  const PointerSystem::Hit hit =
      engine_.service<PointerSystem>().hitTest(object.transform().position().xy());
  auto within = [](const GameObject* inner, const GameObject* outer) {
    return inner == outer || inner->transform().isChildOf(outer->transform());
  };
  // Nothing there takes presses: the child taps the picture, and nothing happens.
  if (!hit.object) return "";
  if (within(hit.object, &object) || within(&object, hit.object)) return "";
  return "\"" + object.path() + "\" is covered by \"" + hit.object->path() + "\"";
}

GameObject* ScriptRunner::waitUntilPressable(const std::string& name, std::string& why) {
  GameObject* found = nullptr;
  why = "no active object \"" + name + "\" arrived";
  waitUntil([&] {
    found = engine_.find(name, false);
    if (!found) return false;
    why = notPressable(*found);
    return why.empty();
  });
  return why.empty() ? found : nullptr;
}

std::optional<Vec2> ScriptRunner::screenPointOf(GameObject& object) {
  if (!hooks_.worldToScreen) return std::nullopt;
  return hooks_.worldToScreen(object.transform().position().xy());
}

bool ScriptRunner::pointerTo(Vec2 screen) {
  engine_.input().pointerScreen = screen;
  return true;
}

bool ScriptRunner::runCommand(const Command& c) {
  auto& input = engine_.input();
  const auto& a = c.args;
  if (c.verb == "wait") return waitSeconds(*number(a[0]));
  if (c.verb == "back") {
    input.backPressedThisFrame = true;
    frame();
    return true;
  }
  if (c.verb == "screenshot") {
    std::string why;
    if (!hooks_.screenshot) return fail(c, "pictures are not available in this run");
    if (!hooks_.screenshot(a[0], why)) return fail(c, why);
    return true;
  }
  if (c.verb == "expect-scene") {
    const int wanted = static_cast<int>(*number(a[0]));
    if (!waitUntil([&] { return engine_.currentSceneIndex() == wanted; }))
      return fail(c, "the current scene is " + std::to_string(engine_.currentSceneIndex()) +
                         ", not " + a[0]);
    return true;
  }
  if (c.verb == "expect-active") {
    GameObject* found = engine_.find(a[0], true);
    if (!found) return fail(c, "no object \"" + a[0] + "\" in the scene");
    if (!found->activeInHierarchy()) return fail(c, "\"" + a[0] + "\" is not active");
    return true;
  }
  if (c.verb == "expect-pref") {
    const int wanted = static_cast<int>(*number(a[1]));
    // An absent key reads 0, as the game reads it.
    const int stored = engine_.prefs().getInt(a[0]);
    if (stored != wanted)
      return fail(c, "the store holds " + std::to_string(stored) + " under \"" + a[0] + "\"" +
                         (engine_.prefs().hasKey(a[0]) ? "" : " (nothing stored: reads 0)") +
                         ", not " + a[1]);
    return true;
  }
  // The pointer lines.
  if (!hooks_.worldToScreen) return fail(c, "pointer lines need the camera, which this run lacks");
  if (c.verb == "release") {
    input.pointerDown = false;
    input.pointerReleasedThisFrame = true;
    frame();
    return true;
  }
  if (atPoint(c)) {
    pointerTo(hooks_.worldToScreen(
        {static_cast<float>(*number(a[0])), static_cast<float>(*number(a[1]))}));
    if (c.verb == "press") {
      input.pointerDown = true;
      input.pointerPressedThisFrame = true;
    }
    frame();
    return true;
  }
  if (c.verb == "move") {
    GameObject* over = waitForObject(a[0]);
    if (!over) return fail(c, "no active object \"" + a[0] + "\" arrived");
    pointerTo(*screenPointOf(*over));
    frame();
    return true;
  }
  // Clicks only what is active right now; otherwise goes on at once, without waiting.
  if (c.verb == "click-if-active" && !engine_.find(a[0], false)) return true;
  // A press lands where a child would press: on the object as it is seen, on screen, with
  // nothing in front of it.
  std::string why;
  GameObject* first = waitUntilPressable(a[0], why);
  if (!first) return fail(c, why);
  const Vec2 at = *screenPointOf(*first);
  pointerTo(at);
  input.pointerDown = true;
  input.pointerPressedThisFrame = true;
  frame();
  if (c.verb == "press") return true;
  if (c.verb == "drag") {
    GameObject* target = waitForObject(a[1]);
    const std::string away = target ? offScreen(*target) : "";
    if (!target || !away.empty()) {
      input.pointerDown = false;
      input.pointerReleasedThisFrame = true;
      frame();
      return fail(c, target ? away : "no active object \"" + a[1] + "\" arrived");
    }
    const Vec2 to = *screenPointOf(*target);
    for (int step = 1; step <= dragSteps; ++step) {
      const float t = static_cast<float>(step) / static_cast<float>(dragSteps);
      pointerTo(at + (to - at) * t);
      frame();
    }
  }
  input.pointerDown = false;
  input.pointerReleasedThisFrame = true;
  frame();
  return true;
}

}  // namespace fizzy
