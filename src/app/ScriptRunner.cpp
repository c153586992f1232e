#include "app/ScriptRunner.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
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

// How a line, or a word of it, is echoed in a message: in double quotes, cut to its first 200
// characters (a runaway line can be megabytes long) and then followed by its length.
std::string echoed(const std::string& text) {
  constexpr std::size_t kLongestEcho = 200;
  std::size_t characters = 0, cut = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a UTF-8 character
    if (characters++ == kLongestEcho) cut = i;
  }
  if (characters <= kLongestEcho) return "\"" + text + "\"";
  return "\"" + text.substr(0, cut) + "…\" (" + std::to_string(characters) + " characters)";
}

std::optional<double> number(const std::string& text) {
  double value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// A scene index or a stored value: written as a whole number that an int holds.
std::optional<int> wholeNumber(const std::string& text) {
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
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

// What a word after the verb stands for. Every word is checked by its kind before the first line
// runs, so that no line can wait for ever, read a number it cannot hold or write outside the
// screenshot folder.
enum class Word {
  Name,     // an object's name or path
  Key,      // a key of the store
  Seconds,  // from 0 to a day of game time
  Whole,    // a whole number an int holds
  X,        // a world x that a tap can land on
  Y,        // a world y that a tap can land on
  Picture,  // a plain file name
};

// verb -> its forms, each the kinds of the words it takes
const std::map<std::string, std::vector<std::vector<Word>>>& grammar() {
  using enum Word;
  static const std::map<std::string, std::vector<std::vector<Word>>> g = {
      {"wait", {{Seconds}}},         {"drag", {{Name, Name}}},
      {"press", {{Name}, {X, Y}}},   {"release", {{}}},
      {"move", {{Name}, {X, Y}}},    {"click", {{Name}}},
      {"click-if-active", {{Name}}}, {"back", {{}}},
      {"screenshot", {{Picture}}},   {"expect-scene", {{Whole}}},
      {"expect-active", {{Name}}},   {"expect-pref", {{Key, Whole}}}};
  return g;
}

const std::vector<Word>* formWithWords(const std::vector<std::vector<Word>>& forms, size_t count) {
  for (const auto& form : forms)
    if (form.size() == count) return &form;
  return nullptr;
}

}  // namespace

std::vector<std::string> ScriptRunner::objectNames(const Command& c) {
  std::vector<std::string> names;
  const auto forms = grammar().find(c.verb);
  if (forms == grammar().end()) return names;
  const std::vector<Word>* form = formWithWords(forms->second, c.args.size());
  for (size_t k = 0; form && k < form->size(); ++k)
    if ((*form)[k] == Word::Name) names.push_back(c.args[k]);
  return names;
}

namespace {

// Empty when the word will do as that kind of word; otherwise why not.
std::string wordProblem(Word kind, const std::string& word) {
  std::ostringstream why;
  switch (kind) {
    case Word::Name:
    case Word::Key:
      return "";
    case Word::Picture:
      return ScriptRunner::pictureNameProblem(word);
    case Word::Whole:
      if (wholeNumber(word)) return "";
      why << "expected a whole number from " << INT_MIN << " to " << INT_MAX;
      return why.str();
    case Word::Seconds:
    case Word::X:
    case Word::Y:
      break;
  }
  const std::optional<double> value = number(word);
  if (!value) return "expected a number";
  if (kind == Word::Seconds) {
    if (*value >= 0 && *value <= ScriptRunner::kLongestWait) return "";
    why << "a wait is from 0 to " << ScriptRunner::kLongestWait << " s (a day of game time)";
    return why.str();
  }
  if (std::fabs(*value) <= (kind == Word::X ? kHalfWidth : kHalfHeight)) return "";
  why << "the point is outside the world (x from " << -kHalfWidth << " to " << kHalfWidth
      << ", y from " << -kHalfHeight << " to " << kHalfHeight << ")";
  return why.str();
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
    bool inQuotes = false;
    for (size_t i = 0; i < body.size(); ++i) {
      if (body[i] == '"') inQuotes = !inQuotes;
      if (body[i] == '#' && !inQuotes) {
        body.resize(i);
        break;
      }
    }
    std::vector<std::string> words;
    std::string why;
    auto reject = [&](const std::string& reason) {
      errors.push_back(label + ":" + std::to_string(lineNumber) + ": " + echoed(raw) + ": " +
                       reason);
    };
    if (!splitWords(body, words, why)) {
      reject(why);
      continue;
    }
    if (words.empty()) continue;
    c.verb = words.front();
    c.args.assign(words.begin() + 1, words.end());
    auto rule = grammar().find(c.verb);
    if (rule == grammar().end()) {
      reject("unknown command " + echoed(c.verb));
      continue;
    }
    const std::vector<Word>* form = formWithWords(rule->second, c.args.size());
    if (!form) {
      reject("wrong number of words for " + c.verb);
      continue;
    }
    for (size_t k = 0; k < c.args.size() && why.empty(); ++k)
      why = wordProblem((*form)[k], c.args[k]);
    if (!why.empty()) {
      reject(why);
      continue;
    }
    commands.push_back(std::move(c));
  }
  return commands;
}

std::string ScriptRunner::pictureNameProblem(const std::string& name) {
  if (name.empty()) return "a picture needs a name";
  if (name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos ||
      std::filesystem::path(name).has_root_path())
    return "a picture's name is a file name in the screenshot folder, without \"/\", \"\\\" or "
           "\"..\"";
  return "";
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
  error_ = label_ + ":" + std::to_string(c.line) + ": " + echoed(c.text) + ": " + why;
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
  why << echoed(object.path()) << " is off the screen, at (" << p.x << ", " << p.y << ")";
  return why.str();
}

// Whether a press at the object's place reaches it: the press goes to the topmost thing there
// that takes presses, which must be the object itself (or one of its own parts, or the part of it
// that is named). An item flying home after a drop that nothing took takes none until it lands
// (its shape is off), and a child whose tap went nowhere taps again: so does the script. With
// `orNothing`, a place where nothing takes presses will do too: the child taps the picture (a
// locked card) and nothing happens.
std::string ScriptRunner::notPressable(GameObject& object, bool orNothing) const {
  if (std::string away = offScreen(object); !away.empty()) return away;
  const PointerSystem::Hit hit =
      engine_.service<PointerSystem>().hitTest(object.transform().position().xy());
  auto within = [](const GameObject* inner, const GameObject* outer) {
    return inner == outer || inner->transform().isChildOf(outer->transform());
  };
  if (!hit.object) return orNothing ? "" : echoed(object.path()) + " takes no presses now";
  if (within(hit.object, &object) || within(&object, hit.object)) return "";
  return echoed(object.path()) + " is covered by " + echoed(hit.object->path());
}

GameObject* ScriptRunner::waitUntilPressable(const std::string& name, bool orNothing,
                                             std::string& why) {
  GameObject* found = nullptr;
  why = "no active object " + echoed(name) + " arrived";
  waitUntil([&] {
    found = engine_.find(name, false);
    if (!found) return false;
    why = notPressable(*found, orNothing);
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
    const int wanted = *wholeNumber(a[0]);
    if (!waitUntil([&] { return engine_.currentSceneIndex() == wanted; }))
      return fail(c, "the current scene is " + std::to_string(engine_.currentSceneIndex()) +
                         ", not " + a[0]);
    return true;
  }
  if (c.verb == "expect-active") {
    GameObject* found = engine_.find(a[0], true);
    if (!found) return fail(c, "no object " + echoed(a[0]) + " in the scene");
    if (!found->activeInHierarchy()) return fail(c, echoed(a[0]) + " is not active");
    return true;
  }
  if (c.verb == "expect-pref") {
    const int wanted = *wholeNumber(a[1]);
    // An absent key reads 0, as the game reads it.
    const int stored = engine_.prefs().getInt(a[0]);
    if (stored != wanted)
      return fail(c, "the store holds " + std::to_string(stored) + " under " + echoed(a[0]) +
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
    if (!over) return fail(c, "no active object " + echoed(a[0]) + " arrived");
    pointerTo(*screenPointOf(*over));
    frame();
    return true;
  }
  // Clicks only what is active right now; otherwise goes on at once, without waiting.
  if (c.verb == "click-if-active" && !engine_.find(a[0], false)) return true;
  // A press lands where a child would press: on the object as it is seen, on screen, with
  // nothing in front of it, once it takes presses.
  std::string why;
  GameObject* first = waitUntilPressable(a[0], c.verb == "click-if-active", why);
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
      return fail(c, target ? away : "no active object " + echoed(a[1]) + " arrived");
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
