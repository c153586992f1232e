#pragma once
#include "interaction/StepRows.h"

namespace fizzy {

// Rows for a family of items that share one set of steps and differ only in the rest of their
// names: the boat's four tyres ("Tyre 1" ... "Tyre 4") all match a row whose item is "Tyre".
// Written like a StepRows table, with the item column read as a part of the item's name:
//   {"Tyre", "Bottle", usable, counterIs(0), tyre(0)}
// The rest is tested as in StepRows: the target's name, then the still-usable flag (only when
// both names match), then the extra condition; every row on its own, in table order.
template <class Handler>
using ItemNamePartRows = StepRows<Handler, ItemName::Contained>;

}  // namespace fizzy
