#pragma once
#include <functional>
#include <string>
#include <vector>

#include "interaction/StepRows.h"

namespace fz {
class GameObject;
class Scene;
}  // namespace fz

namespace fizzy {

// Holds a step handler's tables against its scene, so that no row waits for an object the child
// can never bring. Every item a row names is in the scene with a trigger shape and a Drag: on the
// item itself for a row that tests the still-usable flag, on it or on an object that carries it
// for a row that does not, and none for a madeItem (a chain makes it an item). Every target is in
// the scene with a trigger shape and the handler. A part of a name (contains("Beaker"), the
// boat's "Tyre" family) wants at least one such object whose name holds it. The rows are
// numbered across the tables, in the order of play.
class StepTableCheck {
 public:
  using CarriesHandler = std::function<bool(const fz::GameObject&)>;

  StepTableCheck(const fz::Scene& scene, std::string handlerName, CarriesHandler carriesHandler,
                 std::vector<std::string>& problems);

  template <class Handler, ItemName kItemName>
  void table(const StepRows<Handler, kItemName>& rows) {
    for (const StepRow<Handler>& row : rows.rows())
      check({row.item, kItemName == ItemName::Contained, row.itemMadeInPlay, row.flag}, row.target);
  }

  // Whether `object` is the scene's first carrying the handler: that one speaks for them all,
  // so that a scene hears of each problem once.
  static bool firstOfItsScene(const fz::GameObject& object, const CarriesHandler& carriesHandler);

 private:
  struct Item {
    std::string text;
    bool part;
    bool madeInPlay;
    FlagTest flag;
  };
  using Need = std::function<std::string(const fz::GameObject&)>;  // what it lacks, or ""

  void check(const Item& item, const TargetName& target);
  // The objects the name (or the part of one) stands for, and what the first of them lacks when
  // none has all the row needs; "" when one has.
  std::string lookFor(const std::string& text, bool part, const char* role, const Need& need) const;
  std::string itemLacks(const fz::GameObject& object, const Item& item) const;
  std::string targetLacks(const fz::GameObject& object) const;

  std::vector<const fz::GameObject*> objects_;  // the scene's, in its order
  std::string handlerName_;
  CarriesHandler carriesHandler_;
  std::vector<std::string>& problems_;
  int row_ = 0;
};

}  // namespace fizzy
