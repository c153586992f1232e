#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "interaction/Contact.h"
#include "interaction/StepRows.h"
#include "platform/nodes/Collider2D.h"

namespace fizzy {

// Rows for a family of items that share one set of steps and differ only in the rest of their
// names: the boat's four tyres ("Tyre 1" ... "Tyre 4") all match a row whose item is "Tyre".
// Written like a StepRows table, with the item column read as a part of the item's name:
//   {"Tyre", "Bottle", usable, counterIs(0), tyre(0)}
// The rest is tested as in StepRows: the target's name, then the still-usable flag (only when
// both names match), then the extra condition; every row on its own, in table order.
template <class Handler>
class ItemNamePartRows {
 public:
  ItemNamePartRows(std::initializer_list<StepRow<Handler>> rows) : rows_(rows) {}

  void dispatch(Handler& handler, fz::Collider2D& other) const {
    const Contact<Handler> contact{fz::Handle<fz::Collider2D>(&other),
                                   fz::Handle<Handler>(&handler)};
    for (const StepRow<Handler>& row : rows_)
      if (matches(row, handler, contact)) row.run(handler, contact);
  }

  const std::vector<StepRow<Handler>>& rows() const { return rows_; }

 private:
  static bool matches(const StepRow<Handler>& row, Handler& handler, const Contact<Handler>& c) {
    const fz::GameObject* itemObject = c.item();
    const fz::GameObject* targetObject = c.target();
    if (!itemObject || !targetObject) return false;
    if (itemObject->name.find(row.item) == std::string::npos) return false;
    if (!row.target.matches(targetObject->name)) return false;
    if (row.flag == FlagTest::Usable) {
      const Drag* drag = c.drag();
      if (!drag || !drag->isColide) return false;
    }
    return !row.extra || row.extra(handler);
  }

  std::vector<StepRow<Handler>> rows_;
};

}  // namespace fizzy
