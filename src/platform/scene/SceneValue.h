#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fz {

// One value of a scene, prefab or content file, as the field readers see it: a view into the
// loader's parsed text, valid while the loader holds that text. Knows the kind of the value and
// reads it; it never changes it. A missing key or index reads as null, so a reader can ask
// `v["target"].is_string()` without checking first.
//
// The JSON library stays behind this class: headers that describe fields do not pay for it.
class SceneValue {
 public:
  SceneValue();  // null

  bool is_null() const;
  bool is_boolean() const;
  bool is_number() const;
  bool is_number_integer() const;  // written without a decimal point
  bool is_number_float() const;
  bool is_string() const;
  bool is_array() const;
  bool is_object() const;
  // "null", "boolean", "number", "string", "array" or "object", for messages.
  const char* type_name() const;

  // Elements of a list, entries of an object; 0 for anything else.
  size_t size() const;
  SceneValue operator[](size_t index) const;
  SceneValue operator[](const std::string& key) const;
  bool contains(const std::string& key) const;
  // An object's entries in file order (empty for anything else).
  std::vector<std::pair<std::string, SceneValue>> items() const;

  // The value as T (std::string, bool, int, long long, float, double); the caller checks the
  // kind first: a mismatch throws, as a program fault.
  template <class T>
  T get() const;

 private:
  friend struct SceneValueAccess;
  explicit SceneValue(const void* node) : node_(node) {}
  const void* node_;  // a parsed JSON value of the loader; never null
};

// A parsed text that owns its values, for readers outside the loader (tests, tools).
class SceneDocument {
 public:
  // Throws std::invalid_argument with the parser's message when the text is not JSON.
  static SceneDocument parse(const std::string& text);
  ~SceneDocument();
  SceneDocument(SceneDocument&&) noexcept;
  SceneDocument& operator=(SceneDocument&&) noexcept;

  SceneValue root() const;

 private:
  struct Storage;
  explicit SceneDocument(std::unique_ptr<Storage> storage);
  std::unique_ptr<Storage> storage_;
};

}  // namespace fz
