/*
 * Turns JSON scene, prefab and content record files into live objects, and reports problems as
 * messages naming the file, the object and the field. SceneLoader finds the files and creates one
 * SceneBuild per scene, per prefab checked alone or per record read alone. The build walks the
 * JSON recursively, creating objects and components and expanding prefab instances in place, while
 * codecs call back into it as their LoadContext. References and component checks wait for
 * finish(), which must come after the whole tree is built. Reading goes on after most problems, so
 * one pass gathers many messages; loadFile() then drops a scene with errors, whereas checkAll()
 * still inspects it.
 */
#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneValueAccess.h"

namespace fz {

namespace {

// Limits that keep a broken or hostile content file from taking the game down: nesting deeper
// than any scene needs would overflow the stack while reading, and prefabs that include each
// other many times over would expand to millions of objects.
constexpr int kMaxNesting = 200;
constexpr int kMaxObjects = 20000;

// The world's sane range: no place, offset or size of a scene goes beyond 1,000 world units, nor
// beyond 100,000 of its own units at any scale (the finest a scene lays things out at is the
// canvas's design pixel, 0.01 of a unit: a layer that grows from nothing is held to that).
constexpr float kWorldReach = 1000;
constexpr float kFinestScale = 0.01f;

// The reach of values written in the units of `units` (none: the build's roots), whose world
// scale is `outside` times its scale in the build.
float reachIn(const Transform* units, float outside) {
  // Only the x and y scales count, and the larger one sets the limit. With `outside` 1, scale 1
  // gives a reach of 1000 and scale 2 gives 500; scale 0 falls back to the finest scale and gives
  // 100000, so the division never meets a zero.
  const Vec3 s = units ? units->lossyScale() : Vec3{1, 1, 1};
  return kWorldReach / std::max({std::fabs(s.x) * outside, std::fabs(s.y) * outside, kFinestScale});
}

// Both numbers start at 1 and count bytes, not characters. For the text "ab", a newline, then
// "cd", offset 4 (the d) gives "2:2".
std::string lineAndColumn(const std::string& text, size_t at) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < at && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

// The offset where brackets first nest deeper than the limit, if they do (strings skipped).
std::optional<size_t> tooDeep(const std::string& text) {
  // Runs over the raw text before the parser sees it, because the parsed value is what later code
  // recurses through. Brackets inside strings are not nesting, so they are skipped; the offset
  // returned is that of the 201st open bracket.
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // A backslash takes the next character with it, so an escaped quote does not end the string
      // and put the depth count out of step with the text.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxNesting) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

// Reads a JSON file; a broken text is reported with its line and column.
std::optional<Json> readJsonFile(const std::filesystem::path& file, const std::string& label,
                                 std::vector<std::string>& errors) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.push_back(label + ": cannot be read");
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  if (auto at = tooDeep(text)) {
    errors.push_back(label + ":" + lineAndColumn(text, *at) + ": nested deeper than " +
                     std::to_string(kMaxNesting) + " levels");
    return std::nullopt;
  }
  // The parse_error handler has to stay ahead of the general one: it derives from Json::exception,
  // and only it carries a byte position to turn into line and column.
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    // The parser counts bytes from 1 while lineAndColumn() takes an offset from 0, so byte 1
    // becomes offset 0 and prints as "1:1". The clamp covers an error reported at the end of the
    // input.
    const size_t at = std::min<size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
    std::string what = e.what();
    if (auto colon = what.find("error: "); colon != std::string::npos)
      what = what.substr(colon + 7);
    errors.push_back(label + ":" + lineAndColumn(text, at) + ": not valid JSON: " + what);
    return std::nullopt;
  } catch (const Json::exception& e) {
    // A number too large for any type (1e999, hundreds of digits).
    std::string what = e.what();
    // Cuts the library's bracketed exception name off the front, leaving the readable part; a
    // message without that mark is kept whole.
    if (auto bracket = what.find("] "); bracket != std::string::npos)
      what = what.substr(bracket + 2);
    errors.push_back(label + ": not a usable JSON text: " + what);
    return std::nullopt;
  }
}

// A scene or prefab file may name the schema an editor checks it against; the game reads past it.
constexpr const char* kSchemaKey = "$schema";

// A prefab file is its root object, which takes no "$schema" key of its own: the file's is
// dropped before the object is read.
std::optional<Json> readPrefabFile(const std::filesystem::path& file, const std::string& label,
                                   std::vector<std::string>& errors) {
  auto json = readJsonFile(file, label, errors);
  if (json && json->is_object()) json->erase(kSchemaKey);
  return json;
}

// Accepts names that stay below the folder they are joined to. "trees/oak" passes, while an empty
// name, an absolute path and "a/../b" do not; only a whole path part equal to ".." is refused, so
// "a..b" passes.
bool safeRelativeName(const std::string& name) {
  if (name.empty()) return false;
  const std::filesystem::path p(name);
  if (p.is_absolute()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

}  // namespace

// One build of one scene file: the LoadContext that codecs report to.
class SceneBuild : public LoadContext {
 public:
  // The build keeps a reference to the loader and a bare pointer to the scene, so both must
  // outlive it. The other constructor leaves the scene null and suits buildRecordAlone() only,
  // since building an object dereferences the scene.
  SceneBuild(const SceneLoader& loader, Scene& scene, std::string fileLabel)
      : loader_(loader), scene_(&scene), file_(std::move(fileLabel)) {}
  // For a content file that is no scene: a particle preset read on its own.
  SceneBuild(const SceneLoader& loader, std::string fileLabel)
      : loader_(loader), scene_(nullptr), file_(std::move(fileLabel)) {}

  // Grows in the order problems are met; an empty list is how the callers know that the build
  // succeeded.
  std::vector<std::string> errors;

  void buildRoots(const Json& objects) {
    if (!objects.is_array()) return error("\"objects\" must be a list");
    for (const auto& o : objects) buildObject(o, nullptr, "", nullptr);
  }

  // Checks a prefab without a scene that uses it. Its name goes on the stack first, as in a real
  // instance, so that a prefab that includes itself, directly or through others, is caught here
  // too.
  void buildPrefabAlone(const Json& root, const std::string& name) {
    outside_ = kFinestScale;  // a prefab may stand anywhere, under a canvas too
    prefabStack_.push_back(name);
    scope_ = name + "/";  // the prefab's references name its own ids, as in an instance
    buildObject(root, nullptr, scope_, nullptr);
    scope_.clear();
    prefabStack_.pop_back();
  }

  // References are bound before the checks run, so a check sees the components with their
  // references already in place.
  void finish() {
    resolveReferences();
    runChecks();
  }

  // The file this build is for, read alone as a record of `type`; messages read
  //   particles/smoke.json: ParticleSettings.rate: expected a number, got string
  void buildRecordAlone(const std::filesystem::path& file, const TypeInfo& type, void* object) {
    // With no object being built, the record's type name takes the component's place in messages.
    // It is cleared afterwards so that later messages do not carry it.
    componentType_ = type.name;
    readRecordFile(file, file_, type, object);
    componentType_.clear();
  }

  // ---- LoadContext ----
  void error(const std::string& what) override { errors.push_back(location() + what); }

  // Scope and place are copied now because both will have moved on by the time finish() binds.
  // Waiting also lets an object refer to one that stands later in the file.
  void deferReference(const std::string& id, Binder bind) override {
    deferred_.push_back({scope_, id, std::move(bind), location()});
  }

  bool checkAsset(const std::string& kind, const std::string& file) override {
    if (!safeRelativeName(file)) {
      error("\"" + file + "\" is not a plain file name inside " + kind + "/");
      return false;
    }
    const auto path = loader_.contentDir_ / kind / file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      error("missing " + std::string(kind == "art" ? "picture" : "sound clip") + " \"" + kind +
            "/" + file + "\"");
      return false;
    }
    // Every check set for this kind has to pass, in the order they were added; the first failure
    // is reported and ends the search.
    for (const auto& [checkKind, check] : loader_.assetChecks_) {
      std::string why;
      if (checkKind == kind && !check(path, why)) {
        error("unreadable " + kind + "/" + file + ": " + why);
        return false;
      }
    }
    return true;
  }

  // Messages name the scene, the object and its field as ever, with the record's file beside
  // the scene's:
  //   scenes/8-volcano.json (particles/smoke.json): Smoke: ParticleSystem.preset.rate: ...
  bool readContentRecord(const std::string& folder, const std::string& name,
                         const std::string& what, const TypeInfo& type, void* object) override {
    if (!safeRelativeName(name)) {
      error("\"" + name + "\" is not a " + what + " name");
      return false;
    }
    const std::string label = folder + "/" + name + ".json";
    const auto file = loader_.contentDir_ / folder / (name + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      error("missing " + what + " \"" + label + "\"" + namesIn(folder));
      return false;
    }
    // The file name is swapped only while the record is read, so its messages name both files and
    // the next ones name the scene alone again. The result is true even when the record had
    // errors: it says that the file exists, and the errors are in the list.
    const std::string savedFile = file_;
    file_ = savedFile + " (" + label + ")";
    readRecordFile(file, label, type, object);
    file_ = savedFile;
    return true;
  }

  void pushField(const std::string& part) override { fieldParts_.push_back(part); }
  void popField() override { fieldParts_.pop_back(); }
  float reach() const override { return reach_; }

 private:
  struct Deferred {
    std::string scope, id;
    Binder bind;
    std::string where;
  };

  // Shared by records read on their own and those named from a component. A file that does not
  // parse leaves `object` untouched. Otherwise the type's checks run at once, even after field
  // errors, unlike component checks, which wait for finish().
  void readRecordFile(const std::filesystem::path& file, const std::string& label,
                      const TypeInfo& type, void* object) {
    auto json = readJsonFile(file, label, errors);
    if (!json) return;
    readRecord(type, object, SceneValueAccess::view(*json), *this);
    std::vector<std::string> problems;
    ComponentRegistry::instance().runChecks(type, object, problems);
    for (const auto& p : problems) error(p);
  }

  // " (there are: fireworks, fizz)": what the content author may have meant.
  std::string namesIn(const std::string& folder) const {
    // When the folder cannot be opened the loop has no entries, which reads the same as an empty
    // folder. The names are sorted because a directory lists them in no fixed order.
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(loader_.contentDir_ / folder, ec))
      if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    if (names.empty()) return " (" + folder + "/ has none)";
    std::sort(names.begin(), names.end());
    std::string out = " (there are: ";
    for (size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + names[i];
    return out + ")";
  }

  // Builds the prefix from whatever is set now, such as "scenes/1-a.json: Root/Ball: Mover.speed:
  // ". Field parts are joined without a separator, so whoever pushes one brings its own:
  // readComponentField() pushes ".speed", readValue() plain "position".
  std::string location() const {
    std::string out = file_ + ": ";
    if (!objectPath_.empty()) out += objectPath_ + ": ";
    if (!componentType_.empty() || !fieldParts_.empty()) {
      out += componentType_;
      for (const auto& p : fieldParts_) out += p;
      out += ": ";
    }
    return out;
  }

  // Makes one object and, by recursion, its subtree. `scope` is the id prefix of the prefab
  // instance being expanded, empty in the scene itself; `overrides` is that instance's table by
  // object id, or null. The order matters: scale and place come first, because the reach of the
  // components and of the children's positions is worked out from them. Null means that nothing
  // was made.
  GameObject* buildObject(const Json& j, Transform* parent, const std::string& scope,
                          const Json* overrides) {
    if (!j.is_object()) {
      error("an object must be a JSON object");
      return nullptr;
    }
    // Stands ahead of the prefab branch so that, once the budget is spent, no further instance is
    // expanded either.
    if (overBudget()) return nullptr;
    if (j.contains("prefab")) return instantiatePrefab(j, parent, scope);
    ++objects_;
    static const std::set<std::string> keys = {
        "id", "name", "tag", "active", "position", "rotation", "scale", "components", "children"};
    const std::string name =
        j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : std::string();
    GameObject& object = scene_->createObject(name, parent);
    // The path is saved and put back around the subtree, so a message after this object, from a
    // sibling or the parent, does not name it.
    const std::string savedPath = objectPath_;
    objectPath_ = object.path();
    if (name.empty()) error("an object needs a \"name\" text");
    for (const auto& [key, value] : j.items())
      if (!keys.count(key)) error("unknown object key \"" + key + "\"");
    const Json* own = nullptr;
    if (j.contains("id")) {
      if (!j["id"].is_string()) {
        error("\"id\" must be a text");
      } else {
        const std::string id = j["id"].get<std::string>();
        registerId(scope + id, object);
        // Overrides are found by the id as written in the prefab, without scope, so an object with
        // no id cannot be overridden. The address of the matched entry is noted so that
        // reportUnusedOverrides() can tell it was found.
        if (overrides && overrides->contains(id)) {
          own = &(*overrides)[id];
          overrideTargets_[own] = &object;
        }
      }
    }
    readObjectBasics(j, object);
    // Applied after the object's own "active", so the override wins. It is marked as used before
    // its type is looked at; a wrong value then gives one message here and not a second one about
    // a missing component.
    if (own && own->is_object() && own->contains("active")) {
      usedOverrides_.insert(&(*own)["active"]);
      if ((*own)["active"].is_boolean())
        object.setActive((*own)["active"].get<bool>());
      else
        error("the override of \"active\" must be true or false");
    }
    // A component's places and sizes are in its object's own units.
    if (j.contains("components"))
      withReach(reachIn(&object.transform(), outside_),
                [&] { readComponents(j["components"], object, own); });
    // Children get the same scope and overrides, so one table reaches every depth of the prefab's
    // own tree. It does not reach into a nested instance, which brings its own.
    if (j.contains("children")) {
      if (!j["children"].is_array())
        error("\"children\" must be a list");
      else
        for (const auto& child : j["children"])
          buildObject(child, &object.transform(), scope, overrides);
    }
    objectPath_ = savedPath;
    return &object;
  }

  void readObjectBasics(const Json& j, GameObject& object) {
    if (j.contains("tag")) {
      if (j["tag"].is_string())
        object.tag = j["tag"].get<std::string>();
      else
        error("\"tag\" must be a text");
    }
    if (j.contains("active")) {
      if (j["active"].is_boolean())
        object.setActive(j["active"].get<bool>());
      else
        error("\"active\" must be true or false");
    }
    // A position is measured in the parent's units, so the parent's scale sets its reach; under a
    // parent of scale 2 it is held to 500. Rotation and scale are read with the reach in force
    // outside, as they are not lengths.
    Transform& t = object.transform();
    if (j.contains("position")) {
      Vec3 p;
      withReach(reachIn(t.parent(), outside_), [&] { readValue("position", j["position"], p); });
      t.setLocalPosition(p);
    }
    if (j.contains("rotation")) {
      // A plain number turns the object about z alone; a list gives all three angles.
      if (j["rotation"].is_number()) {
        float z = 0;
        readValue("rotation", j["rotation"], z);
        t.setLocalEulerAngles({0, 0, z});
      } else {
        Vec3 r;
        readValue("rotation", j["rotation"], r);
        t.setLocalEulerAngles(r);
      }
    }
    if (j.contains("scale")) {
      // A plain number scales all three axes alike. The triple starts from 1, 1, 1, so an axis the
      // codec leaves alone keeps its size.
      if (j["scale"].is_number()) {
        float s = 1;
        readValue("scale", j["scale"], s);
        t.setLocalScale({s, s, s});
      } else {
        Vec3 s{1, 1, 1};
        readValue("scale", j["scale"], s);
        t.setLocalScale(s);
      }
    }
  }

  // Sets the limit that reach() reports to codecs while `read` runs, then puts back the earlier
  // one, so calls may nest.
  template <class Read>
  void withReach(float reach, Read read) {
    const float saved = reach_;
    reach_ = reach;
    read();
    reach_ = saved;
  }

  template <class T>
  void readValue(const std::string& what, const Json& v, T& out) {
    FieldScope scope(*this, what);
    Codec<T>::read(out, SceneValueAccess::view(v), *this);
  }

  // Creates each listed component, attaches it, then fills in its fields. A bad entry is reported
  // and skipped, and the rest of the list is still read.
  void readComponents(const Json& list, GameObject& object, const Json* overrides) {
    if (!list.is_array()) return error("\"components\" must be a list");
    auto& registry = ComponentRegistry::instance();
    for (const auto& c : list) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        error("a component needs a \"type\" text");
        continue;
      }
      const std::string typeName = c["type"].get<std::string>();
      const TypeInfo* type = registry.find(typeName);
      if (!type || !type->create) {
        error("unknown component type \"" + typeName + "\"");
        continue;
      }
      auto component = registry.create(*type);
      Component& added = object.addComponent(std::move(component));
      componentType_ = typeName;
      // The override is picked by type name alone, so if the object has two components of this
      // type, both receive it.
      const Json* own = overrides && overrides->is_object() && overrides->contains(typeName)
                            ? &(*overrides)[typeName]
                            : nullptr;
      if (own) usedOverrides_.insert(own);
      // An overridden field is read once, with the override's value in place of the prefab's; the
      // prefab's value for it is not read at all.
      for (const auto& [key, value] : c.items()) {
        if (key == "type") continue;
        readComponentField(*type, added, key, own && own->contains(key) ? (*own)[key] : value);
      }
      // Second pass for fields that the override sets but the prefab leaves out. For a prefab with
      // {speed: 1} and an override of {speed: 2, size: 3}, the first loop reads speed as 2 and
      // this one reads size as 3.
      if (own)
        for (const auto& [key, value] : own->items())
          if (!c.contains(key)) readComponentField(*type, added, key, value);
      // location() has to be taken before the type name is cleared, as the later check messages
      // use it to name the component.
      built_.push_back({&added, type, location()});
      componentType_.clear();
    }
  }

  void readComponentField(const TypeInfo& type, Component& component, const std::string& key,
                          const Json& value) {
    FieldScope scope(*this, "." + key);
    // Handled ahead of the type's own fields, so every component type accepts "enabled" without
    // declaring it.
    if (key == "enabled") {
      bool enabled = true;
      Codec<bool>::read(enabled, SceneValueAccess::view(value), *this);
      component.setEnabled(enabled);
      return;
    }
    void* target = dynamic_cast<void*>(&component);  // the most-derived object, as fields expect
    const FieldInfo* field = ComponentRegistry::instance().findField(type, key, target);
    if (!field) return error("unknown field \"" + key + "\" of " + type.name);
    field->read(target, SceneValueAccess::view(value), *this);
  }

  // Expands one instance: the prefab's JSON is copied, the instance's keys are laid over it, and
  // the result goes through buildObject() like any other object. "components" and "children" are
  // not accepted on an instance; changes to its parts go through "overrides".
  GameObject* instantiatePrefab(const Json& j, Transform* parent, const std::string& scope) {
    if (!j["prefab"].is_string()) {
      error("\"prefab\" must be a prefab name");
      return nullptr;
    }
    const std::string prefab = j["prefab"].get<std::string>();
    static const std::set<std::string> keys = {
        "prefab", "id", "name", "tag", "active", "position", "rotation", "scale", "overrides"};
    for (const auto& [key, value] : j.items())
      if (!keys.count(key)) error("unknown key \"" + key + "\" on prefab instance " + prefab);
    if (!safeRelativeName(prefab)) {
      error("\"" + prefab + "\" is not a prefab name");
      return nullptr;
    }
    // The stack holds only the prefabs being expanded at this moment. Two trees side by side are
    // therefore fine, while a tree inside a tree is stopped before it recurses without end.
    if (std::find(prefabStack_.begin(), prefabStack_.end(), prefab) != prefabStack_.end()) {
      error("prefab \"" + prefab + "\" contains itself");
      return nullptr;
    }
    const auto file = loader_.contentDir_ / "prefabs" / (prefab + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      error("missing prefab \"" + prefab + "\"");
      return nullptr;
    }
    // Read once per build: a scene may hold many instances of one prefab.
    auto cached = parsedPrefabs_.find(prefab);
    if (cached == parsedPrefabs_.end())
      cached = parsedPrefabs_
                   .emplace(prefab, readPrefabFile(file, "prefabs/" + prefab + ".json", errors))
                   .first;
    // A prefab that failed to parse is cached as empty, so its error appears once per build and
    // further instances of it are quietly left out.
    const std::optional<Json>& root = cached->second;
    if (!root) return nullptr;
    // An instance without a text id gets a made-up one, so its objects still have a scope of their
    // own. The counter is shared by all prefabs: a tree and then a rock become "tree#1" and
    // "rock#2".
    const std::string instanceId = j.contains("id") && j["id"].is_string()
                                       ? j["id"].get<std::string>()
                                       : prefab + "#" + std::to_string(++instances_);
    // The instance's own keys replace the prefab root's.
    Json merged = *root;
    // Each key is replaced whole, not combined: a root scale of 3 with an instance scale of 2
    // gives 2, not 6.
    for (const auto& key : {"name", "tag", "active", "position", "rotation", "scale"})
      if (j.contains(key)) merged[key] = j[key];
    Json overrides = j.contains("overrides") ? j["overrides"] : Json::object();
    if (!overrides.is_object()) {
      error("\"overrides\" must be an object of {id: {Type: {field: value}}}");
      overrides = Json::object();
    }
    // Messages and references inside the prefab need its own file label and scope. Labels pile up
    // when prefabs nest, as in "scenes/1-a.json (prefab forest) (prefab tree)".
    const std::string savedFile = file_;
    const std::string savedScope = scope_;
    file_ = savedFile + " (prefab " + prefab + ")";
    scope_ = scope + instanceId + "/";
    prefabStack_.push_back(prefab);
    GameObject* made = buildObject(merged, parent, scope_, &overrides);
    prefabStack_.pop_back();
    // Restore both before the id is registered below. `scope` can be a reference to scope_ itself,
    // as buildObject() is handed scope_ and passes it on to nested instances. For instance b
    // inside a, registering first would store "a/b/b" in place of "a/b".
    file_ = savedFile;
    scope_ = savedScope;
    // The instance id names the prefab's root object.
    if (made) registerId(scope + instanceId, *made);
    if (made) reportUnusedOverrides(overrides, prefab, *made);
    forgetOverrides(overrides);
    return made;
  }

  // An override that matches nothing in the prefab would be lost without a word: say so.
  void reportUnusedOverrides(const Json& overrides, const std::string& prefab, GameObject& made) {
    const std::string savedPath = objectPath_;
    objectPath_ = made.path();
    for (auto perObject = overrides.begin(); perObject != overrides.end(); ++perObject) {
      const std::string where = "overrides." + perObject.key() + ": ";
      // Matching goes by the address of the JSON value, so `overrides` must be the very object
      // that buildObject() was given, not a copy.
      auto target = overrideTargets_.find(&*perObject);
      if (target == overrideTargets_.end()) {
        error(where + "prefab \"" + prefab + "\" has no object with this id");
        continue;
      }
      if (!perObject->is_object()) {
        error(where + "expected an object of {Type: {field: value}}");
        continue;
      }
      // What is left unmarked here is a type name that readComponents() never met on this object.
      for (auto entry = perObject->begin(); entry != perObject->end(); ++entry)
        if (!usedOverrides_.count(&*entry))
          error("overrides." + perObject.key() + "." + entry.key() + ": object \"" +
                target->second->path() + "\" has no " + entry.key() + " component");
    }
    objectPath_ = savedPath;
  }

  // The overrides die with this instance; their addresses must not match a later one's.
  void forgetOverrides(const Json& overrides) {
    for (const auto& perObject : overrides) {
      overrideTargets_.erase(&perObject);
      if (perObject.is_object())
        for (const auto& entry : perObject) usedOverrides_.erase(&entry);
    }
  }

  // The first object keeps the id; a second one is reported and does not replace it, so references
  // go to the first.
  void registerId(const std::string& fullId, GameObject& object) {
    if (!ids_.emplace(fullId, &object).second) error("two objects have the id \"" + fullId + "\"");
  }

  // Searches from the innermost scope outwards, so a prefab's own id hides the same id further
  // out. For scope "a/b/" and id "door" it tries "a/b/door", "a/door" and then "door". Dropping
  // the last slash first is what lets rfind() see the one before it.
  GameObject* lookup(const std::string& scope, const std::string& id) const {
    std::string s = scope;
    while (true) {
      if (auto it = ids_.find(s + id); it != ids_.end()) return it->second;
      if (s.empty()) return nullptr;
      s.pop_back();
      const auto slash = s.rfind('/');
      s = slash == std::string::npos ? std::string() : s.substr(0, slash + 1);
    }
  }

  // Pushes straight to `errors` with the stored place, because location() no longer describes the
  // object that made the reference.
  void resolveReferences() {
    for (auto& d : deferred_) {
      GameObject* target = lookup(d.scope, d.id);
      if (!target) {
        errors.push_back(d.where + "no object has the id \"" + d.id + "\"");
        continue;
      }
      std::string why;
      if (!d.bind(*target, why)) errors.push_back(d.where + why);
    }
  }

  // Runs each type's checks on the finished components, whose overrides have been applied and
  // whose references have been tried.
  void runChecks() {
    for (const auto& b : built_) {
      std::vector<std::string> problems;
      ComponentRegistry::instance().runChecks(*b.type, dynamic_cast<const void*>(b.component),
                                              problems);
      for (const auto& p : problems) errors.push_back(b.where + p);
    }
  }

  // One component awaiting its checks. The pointer is not owning: the component belongs to its
  // object, so the scene must live until finish() is done.
  struct Built {
    Component* component;
    const TypeInfo* type;
    std::string where;
  };

  const SceneLoader& loader_;
  Scene* scene_;  // null while reading a content record on its own
  std::string file_;
  std::string scope_;
  std::string objectPath_;
  std::string componentType_;
  std::vector<std::string> fieldParts_;
  // Outside an object's position and components (its turn and scale, a content record read on
  // its own), the reach of the finest scale.
  float reach_ = kWorldReach / kFinestScale;
  float outside_ = 1;  // the world scale of what the roots of the build stand under
  std::map<std::string, GameObject*> ids_;
  std::vector<Deferred> deferred_;
  std::vector<Built> built_;
  std::vector<std::string> prefabStack_;
  int instances_ = 0;
  int objects_ = 0;  // made by this build, prefab instances included
  // Kept for one build only, so the next build reads the prefab files afresh.
  std::map<std::string, std::optional<Json>> parsedPrefabs_;
  bool overBudgetReported_ = false;

  // Object number 20000 is still made and the next one is refused. The flag keeps the message to
  // one, although every remaining object in the file asks again.
  bool overBudget() {
    if (objects_ < kMaxObjects) return false;
    if (!overBudgetReported_)
      error("the scene expands to more than " + std::to_string(kMaxObjects) +
            " objects (prefabs included); nothing more is made");
    overBudgetReported_ = true;
    return true;
  }
  // Which parts of the prefab instances' overrides found their object and component.
  std::map<const Json*, GameObject*> overrideTargets_;
  // Holds addresses inside one instance's overrides, so forgetOverrides() has to clear them before
  // that JSON is destroyed.
  std::set<const Json*> usedOverrides_;
};

SceneLoader::SceneLoader(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

// Adds to the checks already set for the kind and does not replace them.
void SceneLoader::setAssetCheck(const std::string& kind, AssetCheck check) {
  assetChecks_.emplace_back(kind, std::move(check));
}

// The dash belongs to the prefix so that index 1 does not pick up "12-cave.json". A folder that
// cannot be opened gives no entries and so no file.
std::optional<std::filesystem::path> SceneLoader::sceneFile(int buildIndex) const {
  std::error_code ec;
  const std::string prefix = std::to_string(buildIndex) + "-";
  for (const auto& entry : std::filesystem::directory_iterator(contentDir_ / "scenes", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && entry.path().extension() == ".json") return entry.path();
  }
  return std::nullopt;
}

SceneLoadResult SceneLoader::load(Engine& engine, int buildIndex) const {
  auto file = sceneFile(buildIndex);
  if (!file) {
    SceneLoadResult result;
    result.notFound = true;
    result.errors.push_back("there is no scene " + std::to_string(buildIndex) + " in " +
                            (contentDir_ / "scenes").string());
    return result;
  }
  return loadFile(engine, *file, buildIndex);
}

// Cuts at the first dash only: "8-big-hill.json" becomes "big-hill", and a stem without a dash is
// kept whole.
static std::string sceneNameOf(const std::filesystem::path& file) {
  const std::string stem = file.stem().string();
  const auto dash = stem.find('-');
  return dash == std::string::npos ? stem : stem.substr(dash + 1);
}

// The strict form used for play: any error at all leaves the caller with messages and no scene.
SceneLoadResult SceneLoader::loadFile(Engine& engine, const std::filesystem::path& file,
                                      int buildIndex) const {
  SceneLoadResult result = buildFile(engine, file, buildIndex);
  if (!result.errors.empty()) result.scene.reset();
  return result;
}

// Unlike loadFile(), it hands back the scene even when there were errors, as long as the file had
// an "objects" key. A "name" key is accepted but not read, since the scene's name comes from its
// file name.
SceneLoadResult SceneLoader::buildFile(Engine& engine, const std::filesystem::path& file,
                                       int buildIndex) const {
  SceneLoadResult result;
  const std::string label = "scenes/" + file.filename().string();
  auto json = readJsonFile(file, label, result.errors);
  if (!json) return result;
  auto scene = std::make_unique<Scene>(engine, buildIndex, sceneNameOf(file));
  SceneBuild build(*this, *scene, label);
  if (!json->is_object() || !json->contains("objects")) {
    build.error("a scene file is {\"objects\": [...]}");
  } else {
    for (const auto& [key, value] : json->items())
      if (key != "objects" && key != "name" && key != kSchemaKey)
        build.error("unknown scene key \"" + key + "\"");
    build.buildRoots((*json)["objects"]);
    build.finish();
    result.scene = std::move(scene);
  }
  // Nothing is lost by overwriting the list here: a file that could not be read or parsed has
  // already returned above.
  result.errors = std::move(build.errors);
  return result;
}

// Goes through all the content in three rounds: scenes, each prefab alone, then every registered
// type of content record. It collects problems and does not stop at the first, and sorting the
// files keeps the report in the same order from run to run.
std::vector<std::string> SceneLoader::checkAll(Engine& engine, const SceneCheck& alsoCheck) const {
  std::vector<std::string> problems;
  std::error_code ec;
  std::map<int, std::string> indices;
  static const std::regex sceneName(R"(^(\d+)-[A-Za-z0-9_-]+\.json$)");
  std::vector<std::filesystem::path> scenes, prefabs;
  for (const auto& e : std::filesystem::directory_iterator(contentDir_ / "scenes", ec))
    scenes.push_back(e.path());
  if (ec) problems.push_back((contentDir_ / "scenes").string() + ": cannot be read");
  for (const auto& e : std::filesystem::directory_iterator(contentDir_ / "prefabs", ec))
    prefabs.push_back(e.path());
  std::sort(scenes.begin(), scenes.end());
  std::sort(prefabs.begin(), prefabs.end());
  for (const auto& file : scenes) {
    std::smatch m;
    const std::string name = file.filename().string();
    if (!std::regex_match(name, m, sceneName)) {
      problems.push_back("scenes/" + name + ": a scene file is named <index>-<name>.json");
      continue;
    }
    const int index = std::stoi(m[1].str());
    // Of two files with one index, the later in sorted order is reported and names the earlier. It
    // is still built below, so its own errors show as well.
    if (!indices.emplace(index, name).second)
      problems.push_back("scenes/" + name + ": build index " + std::to_string(index) +
                         " is also used by scenes/" + indices[index]);
    auto result = buildFile(engine, file, index);
    problems.insert(problems.end(), result.errors.begin(), result.errors.end());
    // The extra check also receives scenes that had errors, so it must cope with one that is only
    // partly built.
    if (result.scene && alsoCheck) alsoCheck(*result.scene, "scenes/" + name, problems);
  }
  for (const auto& file : prefabs) {
    if (file.extension() != ".json") continue;
    std::vector<std::string> errors;
    const std::string label = "prefabs/" + file.filename().string();
    auto json = readPrefabFile(file, label, errors);
    if (json) {
      // Each prefab is built into a scratch scene of its own, so ids and objects from one cannot
      // affect the next.
      Scene scratch(engine, -1, "prefab check");
      SceneBuild build(*this, scratch, label);
      build.buildPrefabAlone(*json, file.stem().string());
      build.finish();
      errors = std::move(build.errors);
    }
    problems.insert(problems.end(), errors.begin(), errors.end());
  }
  for (const TypeInfo* type : ComponentRegistry::instance().contentRecordTypes()) {
    std::vector<std::filesystem::path> records;
    for (const auto& e : std::filesystem::directory_iterator(contentDir_ / type->contentFolder, ec))
      if (e.path().extension() == ".json") records.push_back(e.path());
    std::sort(records.begin(), records.end());
    for (const auto& file : records) {
      // Each file is read into a fresh record that exists only for this call; just the messages
      // are kept.
      const auto errors =
          readContentRecord(type->type, file.stem().string(), type->createRecord().get());
      problems.insert(problems.end(), errors.begin(), errors.end());
    }
  }
  return problems;
}

std::vector<std::string> SceneLoader::readContentRecord(std::type_index type,
                                                        const std::string& name,
                                                        void* object) const {
  // The type must be registered with a content folder; if it is not, the single message returned
  // tells of a mistake in the program, not in the content.
  const TypeInfo* info = ComponentRegistry::instance().find(type);
  if (!info || info->contentFolder.empty())
    return {"internal: " + ComponentRegistry::instance().nameOf(type) +
            " is kept in no content folder"};
  const std::string label = info->contentFolder + "/" + name + ".json";
  const auto file = contentDir_ / info->contentFolder / (name + ".json");
  std::error_code ec;
  if (!safeRelativeName(name) || !std::filesystem::is_regular_file(file, ec))
    return {label + ": missing " + info->contentKind};
  SceneBuild build(*this, label);
  build.buildRecordAlone(file, *info, object);
  // `errors` is a member of a local object, which a return does not move by itself, so the move is
  // spelled out to avoid a copy.
  return std::move(build.errors);
}

// The returned function holds a pointer to this loader, which must therefore outlive it.
SceneSource SceneLoader::source() const {
  return [this](Engine& engine, int buildIndex) { return load(engine, buildIndex); };
}

}  // namespace fz
