/*
 * Turns the registry's type tables into a JSON tree and prints it as text. The writer first picks
 * out the types a scene can add and the bindable method names, then write() fills one shared table
 * of named definitions. These point at each other through $ref, which is how objects nest to any
 * depth without recursion here. Field shapes pass through value(), which may add record
 * definitions to the same table on the way, so the table is copied into the result only after all
 * the others are made.
 */
#include "platform/scene/SceneSchema.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"

namespace fz {

namespace {

// Keys in sorted order, so that the text comes out the same on every run.
using Json = nlohmann::json;

// The name goes into the pointer unescaped, so it must not hold "/" or "~"; the dots of
// "component." and "record." names are fine. The definition may be added later, as only the
// finished text has to resolve.
Json definitionRef(const std::string& definition) {
  return {{"$ref", "#/definitions/" + definition}};
}

Json typed(const char* type, const std::string& description = {}) {
  Json schema = {{"type", type}};
  if (!description.empty()) schema["description"] = description;
  return schema;
}

// What `schema` takes, and null besides.
Json orNull(Json schema) {
  // An empty schema accepts every value, null among them, so there is nothing to widen.
  if (schema.empty()) return schema;
  // A plain type is widened in place: {"type": "string"} becomes {"type": ["string", "null"]}.
  // With an enum this would not be enough, since null would still have to be one of the listed
  // values.
  if (schema.contains("type") && schema["type"].is_string() && !schema.contains("enum")) {
    schema["type"] = Json::array({schema["type"], "null"});
    return schema;
  }
  // References and enums end up here. Draft-07 ignores keys placed beside $ref, so null must be an
  // alternative of its own.
  return {{"anyOf", Json::array({typed("null"), std::move(schema)})}};
}

// Both counts are inclusive: numbers(2, 3) takes [1, 2] and [1, 2, 3] but refuses [1]. Only the
// two coordinate ranges get a description; for others, such as 3 to 4, the caller supplies it.
Json numbers(int minCount, int maxCount) {
  Json schema = {{"type", "array"},
                 {"items", typed("number")},
                 {"minItems", minCount},
                 {"maxItems", maxCount}};
  if (minCount == 2 && maxCount == 2) schema["description"] = "[x, y]";
  if (minCount == 2 && maxCount == 3) schema["description"] = "[x, y] or [x, y, z]";
  return schema;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

// Writes the schema from the registry's tables. Every key the loader reads is here, and objects
// the loader reads key by key refuse other keys, as the loader does.
class SchemaWriter {
 public:
  // Keeps pointers into the registry's tables. Methods are gathered from types without `create`
  // too, so that a method declared on a base that cannot itself be added is still accepted in a
  // call. The set drops names that several types share.
  explicit SchemaWriter(const ComponentRegistry& registry) : registry_(registry) {
    for (const TypeInfo* type : registry_.types()) {
      if (type->create) components_.push_back(type);
      for (const auto& method : type->methods) methods_.insert(method.name);
    }
  }

  // `d` stays valid while record() adds entries to the same table, since the default JSON object
  // is a std::map, whose elements do not move on insertion.
  Json write() {
    Json& d = definitions_;
    d["colour"] = colour();
    d["call"] = call();
    d["sceneFile"] = sceneFile();
    d["object"] = object();
    d["plainObject"] = plainObject(false);
    d["prefabInstance"] = prefabInstance(false);
    d["objectOverride"] = objectOverride();
    d["component"] = component();
    for (const TypeInfo* type : components_) d["component." + type->name] = componentFields(*type);
    // A prefab file may itself be an instance of another prefab, told apart by its "prefab" key.
    // This is reached only without an "objects" key: a file with both is judged as a scene, where
    // "prefab" is an unknown key and is refused.
    Json prefabFile = {{"if", {{"required", Json::array({"prefab"})}}},
                       {"then", prefabInstance(true)},
                       {"else", plainObject(true)}};
    // definitions_ is copied here, so anything added to it later would be lost from the text.
    return {{"$schema", "http://json-schema.org/draft-07/schema#"},
            {"title", "Fizzy Lab scene or prefab"},
            {"description",
             "A scene of content/scenes/ ({\"objects\": [...]}) or a prefab of content/prefabs/ "
             "(one object). Written by fizzylab --scene-schema from the game's component "
             "registry."},
            {"type", "object"},
            {"if", {{"required", Json::array({"objects"})}}},
            {"then", definitionRef("sceneFile")},
            {"else", std::move(prefabFile)},
            {"definitions", definitions_}};
  }

 private:
  static Json schemaKey() {
    return typed("string", "where an editor finds this schema: \"../scene.schema.json\"");
  }

  static Json colour() {
    return {{"description", "\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b] / [r, g, b, a] from 0 to 1"},
            {"anyOf",
             Json::array({{{"type", "string"}, {"pattern", "^#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?$"}},
                          numbers(3, 4)})}};
  }

  // The method list is the union over the registered types, because a schema cannot follow the
  // target's id to its components. A name that passes here may therefore still not exist on that
  // target.
  Json call() const {
    Json method = typed("string", "a method the target's component can bind");
    // Left out when there are no methods, as an empty enum would refuse every name.
    if (!methods_.empty()) method["enum"] = Json(methods_);
    Json component = {{"description",
                       "the component to look in (default: the first that has "
                       "the method)"},
                      {"enum", componentNames()}};
    // null stands beside the type names, so "component": null passes just as leaving the key out
    // does.
    component["enum"].push_back(nullptr);
    return {{"type", "object"},
            {"description", "a bound call: the method of a component of the object `target`"},
            {"required", Json::array({"target", "method"})},
            {"properties",
             {{"target", typed("string", "the id of the object called")},
              {"method", method},
              {"component", component},
              {"arg",
               {{"type", Json::array({"integer", "boolean", "null"})},
                {"description", "the method's argument: a whole number or true/false"}}}}},
            {"additionalProperties", false}};
  }

  Json sceneFile() const {
    return {{"type", "object"},
            {"required", Json::array({"objects"})},
            {"properties",
             {{"$schema", schemaKey()},
              {"name", typed("string", "the scene's name (the file name says it for the game)")},
              {"objects", {{"type", "array"}, {"items", definitionRef("object")}}}}},
            {"additionalProperties", false}};
  }

  // The split on "prefab" gives an editor errors from one branch only, where an anyOf would report
  // the failures of both.
  static Json object() {
    return {{"type", "object"},
            {"if", {{"required", Json::array({"prefab"})}}},
            {"then", definitionRef("prefabInstance")},
            {"else", definitionRef("plainObject")}};
  }

  // The keys an object and a prefab instance share: the instance's replace the prefab root's.
  static Json commonKeys() {
    const Json angles = {{"description", "degrees about z, or [x, y, z] degrees"},
                         {"anyOf", Json::array({typed("number"), numbers(2, 3)})}};
    const Json scale = {{"description", "one factor for every axis, or [x, y] / [x, y, z]"},
                        {"anyOf", Json::array({typed("number"), numbers(2, 3)})}};
    return {{"id", typed("string", "what references to this object name")},
            {"name", {{"type", "string"}, {"minLength", 1}}},
            {"tag", typed("string")},
            {"active", typed("boolean", "false: the object starts inactive")},
            {"position", numbers(2, 3)},
            {"rotation", angles},
            {"scale", scale}};
  }

  // `fileRoot` is true for the outermost object of a prefab file, the only object where "$schema"
  // is accepted; on a nested one it is refused as an unknown key.
  static Json plainObject(bool fileRoot) {
    Json keys = commonKeys();
    keys["components"] = {{"type", "array"}, {"items", definitionRef("component")}};
    keys["children"] = {{"type", "array"}, {"items", definitionRef("object")}};
    if (fileRoot) keys["$schema"] = schemaKey();
    return {{"type", "object"},
            {"required", Json::array({"name"})},
            {"properties", std::move(keys)},
            {"additionalProperties", false}};
  }

  // "name" is not required here, unlike in a plain object, since the prefab's root has one.
  // "components" and "children" are absent from the keys, so an instance that lists them is
  // refused.
  static Json prefabInstance(bool fileRoot) {
    Json keys = commonKeys();
    keys["prefab"] = {{"type", "string"},
                      {"minLength", 1},
                      {"description", "the prefab: content/prefabs/<prefab>.json"}};
    keys["overrides"] = {{"type", "object"},
                         {"description",
                          "{\"localId\": {\"Type\": {\"field\": value}}}: fields of "
                          "the prefab's objects, by their ids in the prefab"},
                         {"additionalProperties", definitionRef("objectOverride")}};
    if (fileRoot) keys["$schema"] = schemaKey();
    return {{"type", "object"},
            {"required", Json::array({"prefab"})},
            {"properties", std::move(keys)},
            {"additionalProperties", false}};
  }

  // Points at the same "component.X" definitions as component() does. Those must not demand
  // required fields, because an override names just the fields it changes.
  Json objectOverride() const {
    Json keys = {{"active", typed("boolean")}};
    for (const TypeInfo* type : components_)
      keys[type->name] = definitionRef("component." + type->name);
    return {{"type", "object"},
            {"description", "fields of the object's components, by component type"},
            {"properties", std::move(keys)},
            {"additionalProperties", false}};
  }

  // One `if` on "type" a component type: the fields of that type, and those a scene must set.
  Json component() {
    // Each case tests "type" for one name, so at most one `then` applies to a component. An
    // unknown type matches no case and is caught by the enum below.
    Json cases = Json::array();
    for (const TypeInfo* type : components_) {
      Json then = definitionRef("component." + type->name);
      // Required fields are added here and not in the shared definition, which overrides use as
      // well. The $ref moves into an allOf because draft-07 would ignore a "required" written
      // beside it.
      if (auto required = requiredFields(*type); !required.empty())
        then = {{"allOf", Json::array({std::move(then)})}, {"required", std::move(required)}};
      cases.push_back({{"if",
                        {{"required", Json::array({"type"})},
                         {"properties", {{"type", {{"const", type->name}}}}}}},
                       {"then", std::move(then)}});
    }
    return {{"type", "object"},
            {"required", Json::array({"type"})},
            {"properties", {{"type", {{"enum", componentNames()}}}}},
            {"allOf", std::move(cases)}};
  }

  Json componentFields(const TypeInfo& type) {
    Json keys = fieldKeys(type);
    // Set after the fields, so these two keys replace a field of the same name. "type" has to be
    // listed, or additionalProperties would refuse the key that every component in a scene
    // carries.
    keys["type"] = {{"const", type.name}};
    keys["enabled"] = typed("boolean", "false: the component starts disabled");
    Json schema = {
        {"type", "object"}, {"properties", std::move(keys)}, {"additionalProperties", false}};
    if (auto methods = methodNames(type); !methods.empty())
      schema["description"] = "bindable methods: " + joined(methods);
    return schema;
  }

  // The type's fields, then its bases', a name found first winning: as the loader finds them.
  void collectFields(const TypeInfo& type, std::vector<const FieldInfo*>& out,
                     std::set<std::string>& seen) const {
    // With `speed` in both a type and its base, the type's own entry is inserted first and the
    // base's is skipped. A base reached by two paths adds nothing the second time.
    for (const auto& field : type.fields)
      if (seen.insert(field.name).second) out.push_back(&field);
    // A base that is not registered is passed over, and its fields are then unknown keys.
    for (const auto& base : type.bases)
      if (const TypeInfo* info = registry_.find(base.type)) collectFields(*info, out, seen);
  }

  std::vector<const FieldInfo*> fieldsOf(const TypeInfo& type) const {
    std::vector<const FieldInfo*> out;
    std::set<std::string> seen;
    collectFields(type, out, seen);
    return out;
  }

  // Starts from an empty object, not null, so a type without fields still yields a valid
  // "properties". A field without a shape function accepts any value.
  Json fieldKeys(const TypeInfo& type) {
    Json keys = Json::object();
    for (const FieldInfo* field : fieldsOf(type)) {
      ValueShape shape = field->shape ? field->shape() : ValueShape::of(ValueShape::Kind::Any);
      if (field->required) shape.nullable = false;  // null would leave it unset
      keys[field->name] = value(shape);
    }
    return keys;
  }

  // Goes through fieldsOf(), so a hidden base field does not count: if a type redeclares a
  // required base field as optional, the name is not listed.
  std::vector<std::string> requiredFields(const TypeInfo& type) const {
    std::vector<std::string> names;
    for (const FieldInfo* field : fieldsOf(type))
      if (field->required) names.push_back(field->name);
    return names;
  }

  // Own methods come first, then those of the bases, depth first, with repeated names dropped. The
  // order is kept for the description text.
  std::vector<std::string> methodNames(const TypeInfo& type) const {
    std::vector<std::string> names;
    for (const auto& method : type.methods) names.push_back(method.name);
    for (const auto& base : type.bases)
      if (const TypeInfo* info = registry_.find(base.type))
        for (const auto& name : methodNames(*info))
          if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    return names;
  }

  std::vector<std::string> componentNames() const {
    std::vector<std::string> names;
    for (const TypeInfo* type : components_) names.push_back(type->name);
    return names;
  }

  // Nullability is handled here alone, so plainValue() describes just the non-null form. List
  // elements come back through this method and may be nullable themselves.
  Json value(const ValueShape& shape) {
    Json schema = plainValue(shape);
    return shape.nullable ? orNull(std::move(schema)) : schema;
  }

  Json plainValue(const ValueShape& shape) {
    using Kind = ValueShape::Kind;
    switch (shape.kind) {
      case Kind::Any:
        return Json::object();
      case Kind::Boolean:
        return typed("boolean");
      case Kind::Integer:
        return typed("integer");
      case Kind::Number:
        return typed("number");
      case Kind::Text:
        return typed("string");
      case Kind::Numbers:
        return numbers(shape.minCount, shape.maxCount);
      case Kind::Colour:
        return definitionRef("colour");
      case Kind::Picture:
        return typed("string", "a picture of content/art/, by file name");
      case Kind::Sound:
        return typed("string", "a sound clip of content/sounds/, by file name");
      // The wanted component shows only in the description; the schema accepts any string, as it
      // cannot look up ids.
      case Kind::ObjectId:
        return typed("string", shape.type == std::type_index(typeid(GameObject))
                                   ? "the id of an object"
                                   : "the id of an object with a " + registry_.nameOf(shape.type));
      case Kind::Call:
        return definitionRef("call");
      case Kind::List:
        // A list without an element shape gets an empty item schema, which accepts anything.
        return {{"type", "array"},
                {"items", shape.element ? value(*shape.element) : Json::object()}};
      case Kind::Names:
        return {{"enum", shape.names}};
      case Kind::Record:
        return record(shape.type);
      case Kind::ContentName:
        return contentName(shape.type);
    }
    return Json::object();
  }

  // A record is read through its own field table, which refuses unknown keys.
  Json record(std::type_index type) {
    const TypeInfo* info = registry_.find(type);
    if (!info) return Json::object();
    const std::string name = "record." + info->name;
    // Each record type is written once and then shared by reference. For a record A with a list of
    // A, the inner call finds the placeholder and returns the $ref; the outer call then replaces
    // the placeholder with the full table.
    if (!definitions_.contains(name)) {
      definitions_[name] = Json::object();  // a record that holds itself stops here
      definitions_[name] = {
          {"type", "object"}, {"properties", fieldKeys(*info)}, {"additionalProperties", false}};
    }
    return definitionRef(name);
  }

  // Without a content folder there is nothing to tell the reader, so it is a bare string. Whether
  // the named file exists is not tested here.
  Json contentName(std::type_index type) const {
    const TypeInfo* info = registry_.find(type);
    if (!info || info->contentFolder.empty()) return typed("string");
    return typed("string", "a " + info->contentKind + ": the name of a file of content/" +
                               info->contentFolder + "/ without .json");
  }

  // Held by reference, so the registry must outlive the writer.
  const ComponentRegistry& registry_;
  std::vector<const TypeInfo*> components_;  // the types a scene can add, by name
  std::set<std::string> methods_;            // every method a call can bind
  Json definitions_ = Json::object();
};

}  // namespace

// A new writer for each call starts with an empty definition table. dump(2) indents by two spaces.
std::string sceneSchemaText(const ComponentRegistry& registry) {
  return SchemaWriter(registry).write().dump(2) + "\n";
}

}  // namespace fz
