#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "interaction/Drag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/nodes/Collider2D.h"

namespace fizzy {

// The step tables of the kit (Kit.h): the contact a table dispatches, and its rows.

// One contact that reached a step handler: the trigger shape that entered (the item's) and the
// handler that received it. A row's chain keeps its own copy in every link, so chains of
// different contacts never mix their items. Both parts are weak: once the item or the handler
// is gone they read as null, and the handler's chain has stopped anyway.
template <class Handler>
struct Contact {
  fz::Handle<fz::Collider2D> shape;
  fz::Handle<Handler> handler;

  fz::GameObject* item() const {
    fz::Collider2D* s = shape.get();
    return s ? &s->gameObject() : nullptr;
  }
  fz::GameObject* target() const {
    Handler* h = handler.get();
    return h ? &h->gameObject() : nullptr;
  }
  // The item's Drag; null for an object that is not (or no longer) an item.
  Drag* drag() const {
    fz::GameObject* i = item();
    return i ? i->getComponent<Drag>() : nullptr;
  }
};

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

// How a row names its item: an object the scene makes an item (it carries a Drag), or one that a
// chain makes an item while the experiment runs (makeItem), whose Drag the scene cannot give:
//   {madeItem("Baloon"), "Bottle", usable, &BaloonInfiltrate::balloonOnBottle},  // 4
// The content check asks the scene for the first kind's Drag, and for no Drag of the second.
struct ItemColumn {
  std::string text;
  bool madeInPlay = false;

  ItemColumn(const char* name) : text(name) {}  // NOLINT: a plain name is the usual item
};
inline ItemColumn madeItem(const char* name) {
  ItemColumn item(name);
  item.madeInPlay = true;
  return item;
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
// condition, and what runs (a member function taking the contact by value, or an Action made
// from the row's values):
//   {"Baking soda",  "Bottle", usable, &VolcanoCollision::bakingSodaIntoBottle},  // 1
//   {"Drill",    "Bottle",  usable, counterIs(0), drill({0, {180, -253, 0}, 117, 190})},    // 1
// where counterIs(0) (Kit.h) is the Condition and drill(...) gives the Action, a lambda taking
// the handler and the contact.
template <class Handler>
struct StepRow {
  using Condition = std::function<bool(Handler&)>;
  using Action = std::function<void(Handler&, Contact<Handler>)>;

  std::string item;
  bool itemMadeInPlay;
  TargetName target;
  FlagTest flag;
  Condition extra;
  Action run;

  StepRow(ItemColumn itemName, TargetName targetName, FlagTest flagTest, Action action)
      : item(std::move(itemName.text)),
        itemMadeInPlay(itemName.madeInPlay),
        target(std::move(targetName)),
        flag(flagTest),
        run(std::move(action)) {}
  StepRow(ItemColumn itemName, TargetName targetName, FlagTest flagTest, Condition condition,
          Action action)
      : item(std::move(itemName.text)),
        itemMadeInPlay(itemName.madeInPlay),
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

// Rows for a family of items that share one set of steps and differ only in the rest of their
// names: the boat's four tyres ("Tyre 1" ... "Tyre 4") all match a row whose item is "Tyre".
// Written like a StepRows table, with the item column read as a part of the item's name:
//   {"Tyre",         "Bottle", usable, counterIs(0), tyre({0, {-114, -200, 0}, true})},   // 16
// The rest is tested as in StepRows: the target's name, then the still-usable flag (only when
// both names match), then the extra condition; every row on its own, in table order.
template <class Handler>
using ItemNamePartRows = StepRows<Handler, ItemName::Contained>;

}  // namespace fizzy
