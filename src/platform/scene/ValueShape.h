#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace fz {

// What a field's value looks like in a scene file, as each value reader (Codec) takes it: what
// the scene schema tells an editor. Types are kept by type_index and named from the registry
// when the schema is written, once every type has registered.
struct ValueShape {
  enum class Kind {
    Any,  // a reader that does not describe its values
    Boolean,
    Integer,
    Number,
    Text,
    Numbers,      // a list of minCount to maxCount numbers: [x, y] or [x, y, z]
    Colour,       // "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a]
    Picture,      // a file name of content/art/
    Sound,        // a file name of content/sounds/
    ObjectId,     // an object's id; the object carries a `type` (GameObject: any object)
    Call,         // a control's bound call {"target", "method", "component", "arg"}
    List,         // a list of `element`
    Names,        // one of `names`
    Record,       // an object read through the field table of `type`
    ContentName,  // the name of a content file of `type`'s folder (a particle preset, say)
  };

  Kind kind = Kind::Any;
  bool nullable = false;  // null is taken, and leaves the field unset
  int minCount = 0;
  int maxCount = 0;
  std::vector<std::string> names;
  std::type_index type{typeid(void)};
  std::shared_ptr<const ValueShape> element;

  static ValueShape of(Kind kind) {
    ValueShape s;
    s.kind = kind;
    return s;
  }
  static ValueShape numbers(int minCount, int maxCount) {
    ValueShape s = of(Kind::Numbers);
    s.minCount = minCount;
    s.maxCount = maxCount;
    return s;
  }
  static ValueShape named(std::vector<std::string> names) {
    ValueShape s = of(Kind::Names);
    s.names = std::move(names);
    return s;
  }
  static ValueShape typed(Kind kind, std::type_index type) {
    ValueShape s = of(kind);
    s.type = type;
    return s;
  }
  static ValueShape list(ValueShape element) {
    ValueShape s = of(Kind::List);
    s.element = std::make_shared<const ValueShape>(std::move(element));
    return s;
  }
  ValueShape orNull() const {
    ValueShape s = *this;
    s.nullable = true;
    return s;
  }
};

}  // namespace fz
