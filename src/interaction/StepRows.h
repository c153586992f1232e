#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "interaction/Contact.h"
#include "platform/nodes/Collider2D.h"

namespace fizzy {

// How a row names its target: the exact name ("Bottle"), or a part of it (contains("Beaker")).
struct TargetName {
  std::string text;
  bool part = false;

  TargetName(const char* exact) : text(exact) {}  // NOLINT: a plain name reads as "equal"
  bool matches(const std::string& name) const {
    return part ? name.find(text) != std::string::npos : name == text;
  }
};
inline TargetName contains(const char* part) {
  TargetName name(part);
  name.part = true;
  return name;
}

// Whether a row needs the item's still-usable flag (Drag::isColide) set. Nearly every row does;
// the flag is only set while the child holds the item, so such a row fires the moment the held
// item touches its target, and never for an object without a Drag.
enum class FlagTest : bool { NotTested, Usable };
inline constexpr FlagTest usable = FlagTest::Usable;
inline constexpr FlagTest anyFlag = FlagTest::NotTested;

// How a table reads the item column of its rows: as the item's whole name, or as a part of it
// (ItemNamePartRows, for a family of items such as "Tyre 1" ... "Tyre 4").
enum class ItemName : bool { Whole, Contained };

// One line of a handler's step table: item name, target name, flag, an optional extra
// condition, and what runs (usually a member function taking the contact by value).
//   {"Baking soda", "Bottle", usable, &VolcanoCollision::bakingSoda}
//   {"Jug", contains("Beaker"), usable, counterIs(0), jugPour(0)}
// where counterIs(0) gives a Condition (say [](RainbowCollision& h) { return h.manager->Counter
// == 0; }) and jugPour(0) an Action (a lambda taking the handler and the contact).
template <class Handler>
struct StepRow {
  using Condition = std::function<bool(Handler&)>;
  using Action = std::function<void(Handler&, Contact<Handler>)>;

  std::string item;
  TargetName target;
  FlagTest flag;
  Condition extra;
  Action run;

  StepRow(std::string itemName, TargetName targetName, FlagTest flagTest, Action action)
      : item(std::move(itemName)),
        target(std::move(targetName)),
        flag(flagTest),
        run(std::move(action)) {}
  StepRow(std::string itemName, TargetName targetName, FlagTest flagTest, Condition condition,
          Action action)
      : item(std::move(itemName)),
        target(std::move(targetName)),
        flag(flagTest),
        extra(std::move(condition)),
        run(std::move(action)) {}

  // Names first; the flag is read only when both names match, then the extra condition.
  bool matches(Handler& handler, const Contact<Handler>& c, ItemName itemName) const {
    const fz::GameObject* itemObject = c.item();
    const fz::GameObject* targetObject = c.target();
    if (!itemObject || !targetObject) return false;
    const bool itemNamed = itemName == ItemName::Contained
                               ? itemObject->name.find(item) != std::string::npos
                               : itemObject->name == item;
    if (!itemNamed || !target.matches(targetObject->name)) return false;
    if (flag == FlagTest::Usable) {
      const Drag* drag = c.drag();
      if (!drag || !drag->isColide) return false;
    }
    return !extra || extra(handler);
  }
};

// A handler's whole table. Dispatch makes the contact record and tests the rows in table order,
// each on its own: a row that matched and ran does not stop the tests of the rows after it,
// which see what it changed (a cleared flag, say).
template <class Handler, ItemName kItemName = ItemName::Whole>
class StepRows {
 public:
  StepRows(std::initializer_list<StepRow<Handler>> rows) : rows_(rows) {}

  // `other` entered the handler's own trigger shape: it is the item, the handler's object the
  // target.
  void dispatch(Handler& handler, fz::Collider2D& other) const {
    const Contact<Handler> contact{fz::Handle<fz::Collider2D>(&other),
                                   fz::Handle<Handler>(&handler)};
    for (const StepRow<Handler>& row : rows_)
      if (row.matches(handler, contact, kItemName)) row.run(handler, contact);
  }

  const std::vector<StepRow<Handler>>& rows() const { return rows_; }

 private:
  std::vector<StepRow<Handler>> rows_;
};

}  // namespace fizzy
