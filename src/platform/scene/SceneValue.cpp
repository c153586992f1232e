/*
 * Gives scene JSON a read-only face that keeps the JSON library out of its callers' sight. A
 * SceneDocument parses the text and owns the tree; root() gives the first SceneValue, and lookups
 * lead from there to further ones. A SceneValue holds only a pointer to a node, so that node must
 * outlive it. Lookups that fail yield a null value and do not throw, while get() on a wrong type
 * does.
 */
#include "platform/scene/SceneValue.h"

#include <stdexcept>

#include "platform/scene/SceneValueAccess.h"

namespace fz {

namespace {

// One shared null node for the whole program, so that a value without a node still has something
// to point at.
const Json& nullValue() {
  static const Json value;
  return value;
}

}  // namespace

SceneValue::SceneValue() : node_(&nullValue()) {}

static const Json& of(const SceneValue& v) {
  return SceneValueAccess::json(v);
}

bool SceneValue::is_null() const {
  return of(*this).is_null();
}
bool SceneValue::is_boolean() const {
  return of(*this).is_boolean();
}
bool SceneValue::is_number() const {
  return of(*this).is_number();
}
// Goes by how the number was written: 3 is an integer, 3.0 is not.
bool SceneValue::is_number_integer() const {
  return of(*this).is_number_integer();
}
bool SceneValue::is_number_float() const {
  return of(*this).is_number_float();
}
bool SceneValue::is_string() const {
  return of(*this).is_string();
}
bool SceneValue::is_array() const {
  return of(*this).is_array();
}
bool SceneValue::is_object() const {
  return of(*this).is_object();
}
const char* SceneValue::type_name() const {
  return of(*this).type_name();
}

// The library counts a string or number as size 1; here both give 0, so a loop over a
// non-container does nothing.
size_t SceneValue::size() const {
  const Json& j = of(*this);
  return j.is_array() || j.is_object() ? j.size() : 0;
}

// The bounds check is needed, as the library leaves a const array access past the end undefined.
SceneValue SceneValue::operator[](size_t index) const {
  const Json& j = of(*this);
  if (!j.is_array() || index >= j.size()) return SceneValue();
  return SceneValueAccess::view(j[index]);
}

// A missing key and an explicit null look the same here; contains() tells them apart. Chains such
// as v["a"]["b"] are fine when "a" is missing.
SceneValue SceneValue::operator[](const std::string& key) const {
  const Json& j = of(*this);
  if (!j.is_object()) return SceneValue();
  auto it = j.find(key);
  return it == j.end() ? SceneValue() : SceneValueAccess::view(*it);
}

bool SceneValue::contains(const std::string& key) const {
  return of(*this).is_object() && of(*this).contains(key);
}

std::vector<std::pair<std::string, SceneValue>> SceneValue::items() const {
  std::vector<std::pair<std::string, SceneValue>> out;
  const Json& j = of(*this);
  if (!j.is_object()) return out;
  out.reserve(j.size());
  for (auto it = j.begin(); it != j.end(); ++it)
    out.emplace_back(it.key(), SceneValueAccess::view(*it));
  return out;
}

// Throws the library's type_error on a mismatch, so test the kind first.
template <class T>
T SceneValue::get() const {
  return of(*this).get<T>();
}

// The template body is visible only here, so another type needs its own line or it will not link.
template std::string SceneValue::get<std::string>() const;
template bool SceneValue::get<bool>() const;
template int SceneValue::get<int>() const;
template long long SceneValue::get<long long>() const;
template float SceneValue::get<float>() const;
template double SceneValue::get<double>() const;

// ---- SceneDocument ---------------------------------------------------------------------------

struct SceneDocument::Storage {
  Json value;
};

SceneDocument::SceneDocument(std::unique_ptr<Storage> storage) : storage_(std::move(storage)) {}
// Defaulted here, where Storage is complete, as unique_ptr needs that to delete it.
SceneDocument::~SceneDocument() = default;
// Moving passes on the pointer, so the tree keeps its address; the source is left without storage
// and root() must not be called on it.
SceneDocument::SceneDocument(SceneDocument&&) noexcept = default;
SceneDocument& SceneDocument::operator=(SceneDocument&&) noexcept = default;

SceneDocument SceneDocument::parse(const std::string& text) {
  try {
    return SceneDocument(std::make_unique<Storage>(Storage{Json::parse(text)}));
  } catch (const Json::parse_error& e) {
    // Rethrown as a standard type, with the parser's message kept, so callers need not know the
    // library's exceptions.
    throw std::invalid_argument(e.what());
  }
}

SceneValue SceneDocument::root() const {
  return SceneValueAccess::view(storage_->value);
}

}  // namespace fz
