#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/scene/Assets.h"
#include "platform/scene/CallBinding.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/SceneValue.h"
#include "platform/scene/ValueShape.h"

namespace fz {

enum class ArgKind { None, Int, Bool };

struct MethodInfo {
  std::string typeName;
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, int)> call;
};

struct FieldInfo {
  std::string name;
  // `object` points at an instance of the type that declared the field.
  std::function<void(void* object, const SceneValue& value, LoadContext& ctx)> read;
  ValueShape (*shape)() = nullptr;  // what the value looks like, for the scene schema
  bool required = false;            // registered with fz::required
};

struct BaseInfo {
  std::type_index type;
  std::function<void*(void*)> upcast;
};

struct TypeInfo {
  std::string name;
  std::type_index type{typeid(void)};
  std::function<std::unique_ptr<Component>()> create;  // empty for plain records
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<BaseInfo> bases;
  std::vector<std::function<void(const void*, std::vector<std::string>&)>> checks;
  // Records kept as content files of their own, content/<contentFolder>/<name>.json, each
  // called a `contentKind` in messages (a "particle preset", say). Empty for the others.
  std::string contentFolder;
  std::string contentKind;
  std::function<std::shared_ptr<void>()> createRecord;  // set with contentFolder
};

// Type name -> factory, fields and bindable methods. Each class describes itself next to its
// own code with FZ_REGISTER; the loader and the content check read the tables.
class ComponentRegistry {
 public:
  static ComponentRegistry& instance();

  TypeInfo& add(const std::string& name, std::type_index type);
  const TypeInfo* find(const std::string& name) const;
  const TypeInfo* find(std::type_index type) const;
  std::string nameOf(std::type_index type) const;
  // Every registered type, by name.
  std::vector<const TypeInfo*> types() const;

  // Field lookup through the type's bases; `object` is adjusted to the declaring type.
  const FieldInfo* findField(const TypeInfo& type, const std::string& name, void*& object) const;
  const MethodInfo* findMethod(const TypeInfo& type, const std::string& name) const;
  // Runs the type's (and its bases') content checks on a built component.
  void runChecks(const TypeInfo& type, const void* object, std::vector<std::string>& out) const;
  // The record types kept as content files, for the content check.
  std::vector<const TypeInfo*> contentRecordTypes() const;

  std::unique_ptr<Component> create(const TypeInfo& type) const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
};

// ---- reading field values ------------------------------------------------------------------

// Plain records (a registry entry, say) read from a JSON object through their own field table.
void readRecord(const TypeInfo& type, void* object, const SceneValue& v, LoadContext& ctx);
const TypeInfo* recordType(std::type_index type);

// Whether every value lies within the world's sane range where it is read (LoadContext::reach);
// the first that does not is reported. A place or a size past it puts its object where no child
// can reach it, or over the whole view.
bool withinReach(const float* values, size_t count, LoadContext& ctx);

// read(T&, const SceneValue&, LoadContext&). The general case is a record with a field table;
// the specialisations below read values, lists, references and assets.
template <class T, class Enable = void>
struct Codec {
  static void read(T& out, const SceneValue& v, LoadContext& ctx) {
    const TypeInfo* type = recordType(std::type_index(typeid(T)));
    if (!type) return ctx.error("internal: no field table for this record type");
    readRecord(*type, &out, v, ctx);
  }
  static ValueShape shape() {
    return ValueShape::typed(ValueShape::Kind::Record, std::type_index(typeid(T)));
  }
};

// What Codec<T> takes, for the scene schema; a reader of its own that says nothing takes Any.
template <class T>
ValueShape shapeOf() {
  if constexpr (requires { Codec<T>::shape(); })
    return Codec<T>::shape();
  else
    return ValueShape::of(ValueShape::Kind::Any);
}

// Enumerations read from their names: give `fzEnumNames(E*)` returning pairs {value, "Name"}.
template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void read(E& out, const SceneValue& v, LoadContext& ctx) {
    if (!v.is_string()) return ctx.error("expected a name, got " + std::string(v.type_name()));
    std::string known;
    for (const auto& [value, name] : fzEnumNames(static_cast<E*>(nullptr))) {
      if (v.get<std::string>() == name) {
        out = value;
        return;
      }
      known += known.empty() ? name : std::string(", ") + name;
    }
    ctx.error("unknown value \"" + v.get<std::string>() + "\" (one of: " + known + ")");
  }
  static ValueShape shape() {
    std::vector<std::string> names;
    for (const auto& entry : fzEnumNames(static_cast<E*>(nullptr))) names.push_back(entry.second);
    return ValueShape::named(std::move(names));
  }
};

template <>
struct Codec<bool> {
  static void read(bool& out, const SceneValue& v, LoadContext& ctx);
  static ValueShape shape() { return ValueShape::of(ValueShape::Kind::Boolean); }
};
template <>
struct Codec<int> {
  static void read(int& out, const SceneValue& v, LoadContext& ctx);
  static ValueShape shape() { return ValueShape::of(ValueShape::Kind::Integer); }
};
template <>
struct Codec<float> {
  static void read(float& out, const SceneValue& v, LoadContext& ctx);
  static ValueShape shape() { return ValueShape::of(ValueShape::Kind::Number); }
};
template <>
struct Codec<std::string> {
  static void read(std::string& out, const SceneValue& v, LoadContext& ctx);
  static ValueShape shape() { return ValueShape::of(ValueShape::Kind::Text); }
};
template <>
struct Codec<Vec2> {
  static void read(Vec2& out, const SceneValue& v, LoadContext& ctx);
  static ValueShape shape() { return ValueShape::numbers(2, 2); }
};
template <>
struct Codec<Vec3> {
  static void read(Vec3& out, const SceneValue& v, LoadContext& ctx);
  static ValueShape shape() { return ValueShape::numbers(2, 3); }
};
template <>
struct Codec<Color> {
  static void read(Color& out, const SceneValue& v, LoadContext& ctx);
  static ValueShape shape() { return ValueShape::of(ValueShape::Kind::Colour); }
};
template <>
struct Codec<SpriteAsset> {
  static void read(SpriteAsset& out, const SceneValue& v, LoadContext& ctx);
  static ValueShape shape() { return ValueShape::of(ValueShape::Kind::Picture).orNull(); }
};
template <>
struct Codec<AudioClipAsset> {
  static void read(AudioClipAsset& out, const SceneValue& v, LoadContext& ctx);
  static ValueShape shape() { return ValueShape::of(ValueShape::Kind::Sound).orNull(); }
};
template <>
struct Codec<CallBinding> {
  static void read(CallBinding& out, const SceneValue& v, LoadContext& ctx);
  static ValueShape shape() { return ValueShape::of(ValueShape::Kind::Call); }
};

template <class T>
struct Codec<std::vector<T>> {
  static void read(std::vector<T>& out, const SceneValue& v, LoadContext& ctx) {
    if (!v.is_array()) return ctx.error("expected a list, got " + std::string(v.type_name()));
    out.clear();
    out.resize(v.size());  // sized once: deferred references point into this storage
    for (size_t i = 0; i < v.size(); ++i) {
      FieldScope scope(ctx, "[" + std::to_string(i) + "]");
      Codec<T>::read(out[i], v[i], ctx);
    }
  }
  static ValueShape shape() { return ValueShape::list(shapeOf<T>()); }
};

// A field the scene may leave out (or set to null): empty, so the component keeps its own choice.
template <class T>
struct Codec<std::optional<T>> {
  static void read(std::optional<T>& out, const SceneValue& v, LoadContext& ctx) {
    out.reset();
    if (v.is_null()) return;
    T value{};
    Codec<T>::read(value, v, ctx);
    out = value;
  }
  static ValueShape shape() { return shapeOf<T>().orNull(); }
};

template <class T>
struct Codec<Handle<T>> {
  static void read(Handle<T>& out, const SceneValue& v, LoadContext& ctx) {
    out.reset();
    if (v.is_null()) return;
    if (!v.is_string())
      return ctx.error("expected an object id or null, got " + std::string(v.type_name()));
    Handle<T>* slot = &out;
    ctx.deferReference(v.get<std::string>(), [slot](GameObject& target, std::string& why) {
      if constexpr (std::is_same_v<T, GameObject>) {
        *slot = Handle<GameObject>(&target);
        return true;
      } else {
        T* component = target.getComponent<T>();
        if (!component) {
          why = "object \"" + target.path() + "\" has no " +
                ComponentRegistry::instance().nameOf(std::type_index(typeid(T)));
          return false;
        }
        *slot = Handle<T>(component);
        return true;
      }
    });
  }
  static ValueShape shape() {
    return ValueShape::typed(ValueShape::Kind::ObjectId, std::type_index(typeid(T))).orNull();
  }
};

// ---- describing a type -----------------------------------------------------------------------

// Marks a registered field that every scene must set (see TypeBuilder::field).
struct Required {};
inline constexpr Required required{};

// Marks a number field that is a size in its object's units (a circle's radius): it is held to
// the world's sane range as every pair or triple of numbers is.
struct Extent {};
inline constexpr Extent extent{};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& field(const char* name, F T::*member) {
    info_.fields.push_back({name,
                            [member](void* object, const SceneValue& v, LoadContext& ctx) {
                              Codec<F>::read(static_cast<T*>(object)->*member, v, ctx);
                            },
                            &shapeOf<F>, false});
    return *this;
  }

  // A field behind a getter and a setter, for a component that must hear of the change.
  template <class F>
  TypeBuilder& field(const char* name, F (T::*get)() const, void (T::*set)(F)) {
    info_.fields.push_back({name,
                            [get, set](void* object, const SceneValue& v, LoadContext& ctx) {
                              T& self = *static_cast<T*>(object);
                              F value = (self.*get)();
                              Codec<F>::read(value, v, ctx);
                              (self.*set)(value);
                            },
                            &shapeOf<F>, false});
    return *this;
  }

  // A size behind a getter and a setter, held to the world's sane range:
  //   t.field("radius", &CircleCollider2D::radius, &CircleCollider2D::setRadius, fz::extent)
  TypeBuilder& field(const char* name, float (T::*get)() const, void (T::*set)(float), Extent) {
    info_.fields.push_back({name,
                            [get, set](void* object, const SceneValue& v, LoadContext& ctx) {
                              T& self = *static_cast<T*>(object);
                              float value = (self.*get)();
                              Codec<float>::read(value, v, ctx);
                              if (withinReach(&value, 1, ctx)) (self.*set)(value);
                            },
                            &shapeOf<float>, false});
    return *this;
  }

  // A field the scene must set: a content check reports "\"name\" is not set" when it reads
  // as empty after the load, and `rule` (optional) adds what else the value needs, returning a
  // problem or an empty string.
  //   t.field("Tray", &VolcanoManager::Tray, fz::required)
  template <class F>
  TypeBuilder& field(const char* name, F T::*member, Required,
                     std::type_identity_t<std::function<std::string(const F&)>> rule = {}) {
    field(name, member);
    info_.fields.back().required = true;
    return check([name, member, rule](const T& self, std::vector<std::string>& problems) {
      const F& value = self.*member;
      if (!value) return problems.push_back(std::string("\"") + name + "\" is not set");
      if (!rule) return;
      if (std::string why = rule(value); !why.empty())
        problems.push_back(std::string("\"") + name + "\" " + why);
    });
  }

  TypeBuilder& method(const char* name, void (T::*m)()) {
    return addMethod(name, ArgKind::None, [m](T& self, int) { (self.*m)(); });
  }
  TypeBuilder& method(const char* name, void (T::*m)(int)) {
    return addMethod(name, ArgKind::Int, [m](T& self, int a) { (self.*m)(a); });
  }
  TypeBuilder& method(const char* name, void (T::*m)(bool)) {
    return addMethod(name, ArgKind::Bool, [m](T& self, int a) { (self.*m)(a != 0); });
  }

  // Fields and methods of a registered base class apply to this type too.
  template <class B>
  TypeBuilder& base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.bases.push_back({std::type_index(typeid(B)),
                           [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); }});
    return *this;
  }

  // The records of this type are content files of their own: content/<folder>/<name>.json.
  TypeBuilder& storedIn(const char* folder, const char* kind) {
    info_.contentFolder = folder;
    info_.contentKind = kind;
    info_.createRecord = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
    return *this;
  }

  // A content rule checked after the scene is built (a content file's record: once it is read):
  // append a reason to `problems` if broken.
  TypeBuilder& check(std::function<void(const T&, std::vector<std::string>& problems)> rule) {
    info_.checks.push_back([rule](const void* object, std::vector<std::string>& problems) {
      rule(*static_cast<const T*>(object), problems);
    });
    return *this;
  }

 private:
  template <class Fn>
  TypeBuilder& addMethod(const char* name, ArgKind kind, Fn fn) {
    info_.methods.push_back({info_.name, name, kind, [fn](Component& c, int a) {
                               if (auto* self = dynamic_cast<T*>(&c)) fn(*self, a);
                             }});
    return *this;
  }

  TypeInfo& info_;
};

template <class T>
bool registerType(const char* name, void (*describe)(TypeBuilder<T>&)) {
  TypeInfo& info = ComponentRegistry::instance().add(name, std::type_index(typeid(T)));
  if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> &&
                std::is_default_constructible_v<T>)
    info.create = [] { return std::unique_ptr<Component>(new T()); };
  TypeBuilder<T> builder(info);
  describe(builder);
  return true;
}

}  // namespace fz

// Describes a component or record type for scenes: its fields and bindable methods.
//   FZ_REGISTER(LoadingScene) { t.field("fillBar", &LoadingScene::fillBar); }
#define FZ_REGISTER(Type)                                    \
  static void fzDescribe_##Type(::fz::TypeBuilder<Type>& t); \
  [[maybe_unused]] static const bool fzRegistered_##Type =   \
      ::fz::registerType<Type>(#Type, &fzDescribe_##Type);   \
  static void fzDescribe_##Type([[maybe_unused]] ::fz::TypeBuilder<Type>& t)
