/*
 * Keeps the table of described types, found by name or by C++ type, and uses it to turn scene
 * values into fields. readRecord looks up each key through the type and its bases and hands the
 * value to that field's reader, usually one of the codecs; these report a bad value through the
 * LoadContext and return. A call binding is settled in two steps: its codec checks the text and
 * defers the rest, then the deferred step picks the component and method on the target object.
 * CallBinding::invoke later uses what was stored.
 */
#include "platform/scene/ComponentRegistry.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace fz {

ComponentRegistry& ComponentRegistry::instance() {
  // Built on first use, so the static initialisers made by FZ_REGISTER can register types from
  // other source files in whatever order they run.
  static ComponentRegistry registry;
  return registry;
}

TypeInfo& ComponentRegistry::add(const std::string& name, std::type_index type) {
  auto& slot = byName_[name];
  // A name added again keeps its TypeInfo, so pointers already handed out stay good.
  if (!slot) slot = std::make_unique<TypeInfo>();
  slot->name = name;
  slot->type = type;
  // Only borrowed: byName_ owns the TypeInfo, and the unique_ptr keeps its address fixed as the
  // map grows.
  byType_[type] = slot.get();
  return *slot;
}

const TypeInfo* ComponentRegistry::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* ComponentRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::string ComponentRegistry::nameOf(std::type_index type) const {
  const TypeInfo* info = find(type);
  // An unregistered type gets a general word, so a message still reads as "has no component".
  return info ? info->name : std::string("component");
}

std::vector<const TypeInfo*> ComponentRegistry::types() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : byName_) out.push_back(info.get());
  return out;
}

// Searches depth first, the type's own fields before those of its bases, so a field hides one of
// the same name further up. `object` changes only when the field is found in a base; a failed
// search leaves the caller's pointer as it was.
const FieldInfo* ComponentRegistry::findField(const TypeInfo& type, const std::string& name,
                                              void*& object) const {
  for (const auto& f : type.fields)
    if (f.name == name) return &f;
  for (const auto& b : type.bases) {
    const TypeInfo* base = find(b.type);
    if (!base) continue;
    // The field's reader casts the void* straight to the declaring type, and a base part may lie
    // at another address than the whole object, so the pointer has to go through the typed upcast.
    void* adjusted = b.upcast(object);
    if (const FieldInfo* f = findField(*base, name, adjusted)) {
      object = adjusted;
      return f;
    }
  }
  return nullptr;
}

// The same search order as findField, but with no pointer to adjust: a method's wrapper takes a
// Component& and does its own dynamic_cast.
const MethodInfo* ComponentRegistry::findMethod(const TypeInfo& type,
                                                const std::string& name) const {
  for (const auto& m : type.methods)
    if (m.name == name) return &m;
  for (const auto& b : type.bases)
    if (const TypeInfo* base = find(b.type))
      if (const MethodInfo* m = findMethod(*base, name)) return m;
  return nullptr;
}

void ComponentRegistry::runChecks(const TypeInfo& type, const void* object,
                                  std::vector<std::string>& out) const {
  for (const auto& check : type.checks) check(object, out);
  // The upcast takes a plain void*, hence the const_cast; the checks themselves receive the object
  // as const again.
  for (const auto& b : type.bases)
    if (const TypeInfo* base = find(b.type))
      runChecks(*base, b.upcast(const_cast<void*>(object)), out);
}

std::vector<const TypeInfo*> ComponentRegistry::contentRecordTypes() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : byName_)
    if (!info->contentFolder.empty()) out.push_back(info.get());
  return out;
}

std::unique_ptr<Component> ComponentRegistry::create(const TypeInfo& type) const {
  // Plain records, abstract classes and components without a default constructor are registered
  // without a factory.
  if (!type.create) return nullptr;
  auto component = type.create();
  // Call bindings find a component's TypeInfo again by this name.
  component->typeName_ = type.name;
  return component;
}

const TypeInfo* recordType(std::type_index type) {
  return ComponentRegistry::instance().find(type);
}

// Fields the object does not mention keep the values they had. An unknown key is reported and
// skipped, so the remaining keys are still read.
void readRecord(const TypeInfo& type, void* object, const SceneValue& v, LoadContext& ctx) {
  if (!v.is_object()) return ctx.error("expected an object, got " + std::string(v.type_name()));
  for (const auto& [key, value] : v.items()) {
    // Starts afresh for each key, since findField may move it to a base part of the object.
    void* target = object;
    const FieldInfo* field = ComponentRegistry::instance().findField(type, key, target);
    FieldScope scope(ctx, "." + key);
    if (!field) {
      ctx.error("unknown field \"" + key + "\" of " + type.name);
      continue;
    }
    field->read(target, value, ctx);
  }
}

// ---- value codecs --------------------------------------------------------------------------

static std::string got(const SceneValue& v) {
  return std::string(", got ") + v.type_name();
}

void Codec<bool>::read(bool& out, const SceneValue& v, LoadContext& ctx) {
  if (!v.is_boolean()) return ctx.error("expected true or false" + got(v));
  out = v.get<bool>();
}

void Codec<int>::read(int& out, const SceneValue& v, LoadContext& ctx) {
  if (v.is_number_integer()) {
    // Read wide first, so that 3000000000 is reported and not cut down to an int.
    const auto n = v.get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
      return ctx.error("whole number out of range");
    out = static_cast<int>(n);
    return;
  }
  // A float with no fraction counts as whole: 2.0 gives 2, while 2.5 falls through to the last
  // error. Infinity passes this test and is stopped by the range check below.
  if (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>()) {
    const double d = v.get<double>();
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
      return ctx.error("whole number out of range");
    out = static_cast<int>(d);
    return;
  }
  ctx.error("expected a whole number" + got(v));
}

// A number a float can hold: finite, and no larger than the largest float.
static bool fitsAFloat(const SceneValue& v) {
  // Checked as a double before narrowing: 1e39 is finite here but too large for a float.
  const double d = v.get<double>();
  return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

void Codec<float>::read(float& out, const SceneValue& v, LoadContext& ctx) {
  if (!v.is_number()) return ctx.error("expected a number" + got(v));
  if (!fitsAFloat(v)) return ctx.error("number out of range");
  out = v.get<float>();
}

void Codec<std::string>::read(std::string& out, const SceneValue& v, LoadContext& ctx) {
  if (!v.is_string()) return ctx.error("expected a text" + got(v));
  out = v.get<std::string>();
}

// A list of 2 to 4 numbers; a number no float can hold is reported as such, not as a shape.
static bool readNumbers(const SceneValue& v, size_t minCount, size_t maxCount, float* out,
                        LoadContext& ctx, const char* expected) {
  // On failure `out` may be partly filled, so callers pass a local array and copy it only on true.
  // Places past the end of a short list keep what the caller put there.
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
    ctx.error(expected);
    return false;
  }
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) {
      ctx.error(expected);
      return false;
    }
    if (!fitsAFloat(v[i])) {
      ctx.error("number out of range");
      return false;
    }
    out[i] = v[i].get<float>();
  }
  return true;
}

bool withinReach(const float* values, size_t count, LoadContext& ctx) {
  const float reach = ctx.reach();
  for (size_t i = 0; i < count; ++i) {
    // The limit itself passes. Written this way round, the test also reports a NaN, which compares
    // false.
    if (std::fabs(values[i]) <= reach) continue;
    std::ostringstream why;
    why << values[i] << " is beyond the world's sane range (at most " << reach << " here)";
    ctx.error(why.str());
    return false;
  }
  return true;
}

// Pairs and triples are places, offsets, sizes, directions, turns and factors: all of them within
// the world's sane range.
void Codec<Vec2>::read(Vec2& out, const SceneValue& v, LoadContext& ctx) {
  float n[2] = {0, 0};
  // withinReach runs only on numbers that were read, and `out` keeps its old value if either step
  // fails.
  if (readNumbers(v, 2, 2, n, ctx, "expected [x, y]") && withinReach(n, 2, ctx)) out = {n[0], n[1]};
}

void Codec<Vec3>::read(Vec3& out, const SceneValue& v, LoadContext& ctx) {
  // With only [x, y] given, z becomes 0, whatever `out` held before.
  float n[3] = {0, 0, 0};
  if (readNumbers(v, 2, 3, n, ctx, "expected [x, y] or [x, y, z]") && withinReach(n, 3, ctx))
    out = {n[0], n[1], n[2]};
}

void Codec<Color>::read(Color& out, const SceneValue& v, LoadContext& ctx) {
  if (v.is_string()) {
    if (auto c = parseHexColor(v.get<std::string>())) {
      out = *c;
      return;
    }
    return ctx.error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" +
                     v.get<std::string>() + "\"");
  }
  // Three numbers give an opaque colour, since alpha starts at 1. Colours are not held to the
  // world's range as pairs and triples are.
  float n[4] = {1, 1, 1, 1};
  if (readNumbers(v, 3, 4, n, ctx, "expected a colour \"#RRGGBB\" or [r, g, b, a]"))
    out = {n[0], n[1], n[2], n[3]};
}

void Codec<SpriteAsset>::read(SpriteAsset& out, const SceneValue& v, LoadContext& ctx) {
  // Cleared first, so null, a wrong kind of value or a name that checkAsset turns down all leave
  // no picture.
  out.file.clear();
  if (v.is_null()) return;
  if (!v.is_string()) return ctx.error("expected a picture file name" + got(v));
  if (ctx.checkAsset("art", v.get<std::string>())) out.file = v.get<std::string>();
}

void Codec<AudioClipAsset>::read(AudioClipAsset& out, const SceneValue& v, LoadContext& ctx) {
  out.file.clear();
  if (v.is_null()) return;
  if (!v.is_string()) return ctx.error("expected a sound file name" + got(v));
  if (ctx.checkAsset("sounds", v.get<std::string>())) out.file = v.get<std::string>();
}

// {"target": "objectId", "method": "Pause", "component": "SettingController", "arg": 1}
void Codec<CallBinding>::read(CallBinding& out, const SceneValue& v, LoadContext& ctx) {
  if (!v.is_object() || !v.contains("target") || !v.contains("method") ||
      !v["target"].is_string() || !v["method"].is_string())
    return ctx.error("expected {\"target\": id, \"method\": name}");
  // An unknown key is reported, but the binding is still read.
  for (const auto& [key, value] : v.items())
    if (key != "target" && key != "method" && key != "component" && key != "arg")
      ctx.error("unknown key \"" + key + "\" in a call binding");
  const std::string method = v["method"].get<std::string>();
  const SceneValue component = v["component"];
  if (!component.is_null() && !component.is_string())
    return ctx.error("the \"component\" of a call binding must be a type name");
  const std::string wantedType = component.is_null() ? std::string() : component.get<std::string>();
  const SceneValue arg = v["arg"];
  if (!arg.is_null() && !arg.is_boolean() && !arg.is_number_integer())
    return ctx.error("the argument of " + method + " must be a whole number or true/false");
  // The binding is made after the file's text is gone: keep the argument, not the value.
  const ArgKind given = arg.is_null()      ? ArgKind::None
                        : arg.is_boolean() ? ArgKind::Bool
                                           : ArgKind::Int;
  // A binding stores one int, so true travels as 1 and false as 0; the wrapper of a bool method
  // turns it back with != 0.
  const int argument = arg.is_null()      ? 0
                       : arg.is_boolean() ? (arg.get<bool>() ? 1 : 0)
                                          : arg.get<int>();
  // The deferred step writes through this pointer, so the binding must not move before then; the
  // list codec sizes its vector once for that reason. The other captures are copies.
  CallBinding* slot = &out;
  ctx.deferReference(v["target"].get<std::string>(), [=](GameObject& target, std::string& why) {
    auto& registry = ComponentRegistry::instance();
    // The first component that has the method wins. If its argument kind differs, the search ends
    // there with an error and later components are not tried.
    for (const auto& c : target.components()) {
      const TypeInfo* type = registry.find(c->typeName());
      // The wanted type must be the component's own registered name; a base's name does not match,
      // though inherited methods are found below.
      if (!type || (!wantedType.empty() && type->name != wantedType)) continue;
      const MethodInfo* m = registry.findMethod(*type, method);
      if (!m) continue;
      // Kinds must match exactly: 1 is refused for a bool method, and so is leaving out an
      // argument the method takes.
      if (given != m->arg) {
        why = "method " + type->name + "." + method + " takes " +
              (m->arg == ArgKind::None  ? "no argument"
               : m->arg == ArgKind::Int ? "a whole number"
                                        : "true or false");
        return false;
      }
      slot->target = Handle<Component>(c.get());
      // Points into the registry's method list, so a type's methods must all be added before
      // bindings are made.
      slot->method = m;
      slot->argument = argument;
      return true;
    }
    why = "no component of \"" + target.path() + "\" has a method \"" + method + "\"" +
          (wantedType.empty() ? "" : " (looked in " + wantedType + ")");
    return false;
  });
}

void CallBinding::invoke() const {
  // An unbound control has neither target nor method, so invoking it does nothing.
  if (Component* c = target.get(); c && method) method->call(*c, argument);
}

std::string CallBinding::describe() const {
  // The type named is the one that declared the method, which for an inherited method is the base
  // and not the target's own type.
  return method ? method->typeName + "." + method->name : std::string("(unbound)");
}

}  // namespace fz
