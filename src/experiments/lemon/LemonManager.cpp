/*
 * Binds the lemon battery manager's members to the names a scene sets them by, and adds a check on
 * how many entries its lists hold.
 */
#include "experiments/lemon/LemonManager.h"

#include "interaction/Kit.h"
#include "platform/scene/ComponentRegistry.h"

namespace fizzy {

// Every reference is required: the chains move, show and play them, and a scene without one
// would play a step that stops half-way.
FZ_REGISTER(LemonManager) {
  using M = LemonManager;
  // The six lists carry no fz::required, unlike the single references; the check at the end covers
  // them by entry count.
  t.base<ExperimentManager>()
      .field("Lemons", &M::Lemons)
      .field("Nails", &M::Nails)
      .field("Coins", &M::Coins)
      .field("Plaas", &M::Plaas)
      .field("Wires", &M::Wires)
      .field("Indicators", &M::Indicators)
      .field("BulbOff", &M::BulbOff, fz::required)
      .field("BulbOn", &M::BulbOn, fz::required)
      .field("next", &M::next, fz::required)
      .field("FireWorks", &M::FireWorks, fz::required)
      .field("lemon1", &M::lemon1, fz::required)
      .field("lemon2", &M::lemon2, fz::required)
      .field("lemon3", &M::lemon3, fz::required)
      .field("lemon4", &M::lemon4, fz::required)
      .field("lemon5", &M::lemon5, fz::required)
      .field("lemon6", &M::lemon6, fz::required)
      .field("spark", &M::spark, fz::required)
      .check([](const M& m, std::vector<std::string>& problems) {
        needEntries("Lemons", m.Lemons, 3, problems);
        needEntries("Nails", m.Nails, 3, problems);
        needEntries("Coins", m.Coins, 3, problems);
        // One clip for each nail and coin, 3 + 3 = 6, so this count changes together with the two
        // above.
        needEntries("Plaas", m.Plaas, 6, problems);
        needEntries("Wires", m.Wires, 4, problems);
        // One hand for each lemon and one for the bulb holder, 3 + 1 = 4; the step rows pick a
        // hand by its index here.
        needEntries("Indicators", m.Indicators, 4, problems);
      });
}

}  // namespace fizzy
