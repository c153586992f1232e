/*
 * Checks a table of named arguments and turns it into TweenArgSettings. TweenArgSettings::read
 * walks the table in order and sends each argument to the Reader method for its key, which
 * converts the value into a field or writes the reason for refusing it. The first refusal ends the
 * walk, so the caller gets either complete settings or one message.
 */
#include "platform/tween/TweenArgs.h"

#include <array>
#include <cmath>
#include <set>

namespace fz {
namespace {

// Indexed by the LoopType value, so the order must follow the enum. A larger kLoopTypeCount
// without a new name still compiles, but leaves a null pointer for loop() to compare with.
constexpr std::array<const char*, kLoopTypeCount> kLoopNames = {"none", "loop", "pingPong",
                                                                "toAndFro"};

// The cases follow the order of the alternatives in TweenArgValue; reordering the variant means
// reordering these.
const char* typeName(const TweenArgValue& v) {
  switch (v.index()) {
    case 0:
      return "a float";
    case 1:
      return "an int";
    case 2:
      return "a bool";
    default:
      return "a string";
  }
}

std::string describe(const TweenArgValue& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return "\"" + *s + "\"";
  if (const auto* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&v)) return std::to_string(*f);
  // Reached when the other three alternatives are ruled out; std::get would throw on a further
  // one.
  return std::get<bool>(v) ? "true" : "false";
}

// Whole numbers are taken for floats, as the editor may store either.
std::optional<float> number(const TweenArgValue& v) {
  if (const auto* f = std::get_if<float>(&v)) return *f;
  if (const auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
  return std::nullopt;
}

// One conversion per kind of argument. Each returns true with `out` set, or false with `problem`
// set and `out` untouched.
struct Reader {
  std::string& problem;

  // Returns false so that a caller can report and refuse in one return statement.
  bool fail(const TweenArg& arg, const std::string& why) {
    problem = "\"" + arg.key + "\" " + why;
    return false;
  }
  bool wrongType(const TweenArg& arg, const char* wanted) {
    // For "time" given as true this reads: "time" must be a number of seconds, got a bool true.
    return fail(arg, std::string("must be ") + wanted + ", got " + typeName(arg.value) + " " +
                         describe(arg.value));
  }

  // The optional keeps a given 0 apart from an axis left out. Negative values pass.
  bool axis(const TweenArg& arg, std::optional<float>& out) {
    auto v = number(arg.value);
    if (!v) return wrongType(arg, "a number");
    if (!std::isfinite(*v)) return fail(arg, "must be a finite number");
    out = *v;
    return true;
  }
  bool seconds(const TweenArg& arg, float& out) {
    auto v = number(arg.value);
    if (!v) return wrongType(arg, "a number of seconds");
    // The finite test is needed for NaN, for which `< 0` is false.
    if (!std::isfinite(*v) || *v < 0)
      return fail(arg, "must be 0 or more seconds, got " + describe(arg.value));
    out = *v;
    return true;
  }
  bool easing(const TweenArg& arg, Ease& out) {
    std::optional<Ease> e;
    // A float is refused even when whole: 21 is a curve number, 21.0f is a wrong type.
    if (const auto* i = std::get_if<int>(&arg.value))
      e = easeFromNumber(*i);
    else if (const auto* s = std::get_if<std::string>(&arg.value))
      e = easeFromName(*s);
    else
      return wrongType(arg, "an easing number or name");
    if (!e) return fail(arg, describe(arg.value) + " is not an easing curve (0 to 32)");
    out = *e;
    return true;
  }
  bool loop(const TweenArg& arg, LoopType& out) {
    std::optional<LoopType> l;
    if (const auto* i = std::get_if<int>(&arg.value)) {
      l = loopTypeFromNumber(*i);
    } else if (const auto* s = std::get_if<std::string>(&arg.value)) {
      // Names must match exactly, capitals included: "pingPong" gives 2, "pingpong" leaves `l`
      // empty and fails below.
      for (int n = 0; n < kLoopTypeCount; ++n)
        if (*s == kLoopNames[n]) l = static_cast<LoopType>(n);
    } else {
      return wrongType(arg, "a loop type number or name");
    }
    if (!l) return fail(arg, describe(arg.value) + " is not a loop type (0 to 3)");
    out = *l;
    return true;
  }
  bool flag(const TweenArg& arg, bool& out) {
    const auto* b = std::get_if<bool>(&arg.value);
    if (!b) return wrongType(arg, "a bool");
    out = *b;
    return true;
  }
};

}  // namespace

std::optional<LoopType> loopTypeFromNumber(int number) {
  // The range is tested before the cast, so 3 gives ToAndFro while 4 and -1 give nothing.
  if (number < 0 || number >= kLoopTypeCount) return std::nullopt;
  return static_cast<LoopType>(number);
}

// The pointer is never read; its type alone picks the overload.
std::vector<std::pair<LoopType, std::string>> fzEnumNames(LoopType*) {
  std::vector<std::pair<LoopType, std::string>> names;
  for (int i = 0; i < kLoopTypeCount; ++i)
    names.emplace_back(static_cast<LoopType>(i), kLoopNames[i]);
  return names;
}

std::optional<TweenArgSettings> TweenArgSettings::read(const TweenArgs& args,
                                                       std::string& problem) {
  TweenArgSettings s;
  Reader r{problem};
  std::set<std::string> seen;
  for (const TweenArg& arg : args) {
    // insert() reports false for a key already seen, so a repeated key is an error even with equal
    // values, rather than the last one winning.
    if (!seen.insert(arg.key).second) {
      r.fail(arg, "is given twice");
      return std::nullopt;
    }
    const std::string& k = arg.key;
    // The conditional chain runs just the branch whose key matches; an unknown key falls through
    // to fail().
    const bool ok = k == "x"          ? r.axis(arg, s.x)
                    : k == "y"        ? r.axis(arg, s.y)
                    : k == "z"        ? r.axis(arg, s.z)
                    : k == "time"     ? r.seconds(arg, s.time)
                    : k == "delay"    ? r.seconds(arg, s.delay)
                    : k == "easetype" ? r.easing(arg, s.ease)
                    : k == "looptype" ? r.loop(arg, s.loop)
                    : k == "islocal"  ? r.flag(arg, s.local)
                                      : r.fail(arg,
                                               "is not a tween argument (x, y, z, time, "
                                                "delay, easetype, looptype, islocal)");
    if (!ok) return std::nullopt;
  }
  // An empty table also gets here and yields the defaults; `problem` is left as the caller passed
  // it.
  return s;
}

}  // namespace fz
