/*
 * Checks a handler's step tables against a scene and appends a readable sentence to the caller's
 * problem list for each item or target that will not do. The constructor collects the scene's
 * objects once; table() then passes its rows to check(), which runs lookFor() twice, with
 * itemLacks() and then targetLacks() as the test. An empty string means "nothing lacking"
 * throughout. The object pointers and the problem list are borrowed, so both must outlive the
 * checker.
 */
#include "interaction/StepTableCheck.h"

#include <utility>

#include "interaction/Drag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Collider2D.h"

namespace fizzy {

namespace {

std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// "Bottle", or any "Beaker" for a part of a name.
std::string named(const std::string& text, bool part) {
  return part ? "any " + quoted(text) : quoted(text);
}

// The walk starts at the object itself and climbs through its parents, so a Drag on either counts.
bool carriedByADrag(const fz::GameObject& object) {
  for (const fz::Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().getComponent<Drag>()) return true;
  return false;
}

}  // namespace

StepTableCheck::StepTableCheck(const fz::Scene& scene, std::string handlerName,
                               CarriesHandler carriesHandler, std::vector<std::string>& problems)
    : handlerName_(std::move(handlerName)),
      carriesHandler_(std::move(carriesHandler)),
      problems_(problems) {
  // Every row looks for its item and its target among the same objects: walked once.
  scene.forEachObject([this](fz::GameObject& o) { objects_.push_back(&o); }, true);
}

bool StepTableCheck::firstOfItsScene(const fz::GameObject& object,
                                     const CarriesHandler& carriesHandler) {
  const fz::GameObject* first = nullptr;
  object.scene().forEachObject(
      [&](fz::GameObject& o) {
        // The walk visits the remaining objects too, so `!first` keeps a later carrier from
        // replacing the first.
        if (!first && carriesHandler(o)) first = &o;
      },
      true);
  return first == &object;
}

void StepTableCheck::check(const Item& item, const TargetName& target) {
  // The count goes up before it is used and is never reset, so numbering starts at 1 and runs on
  // through later tables: row 1 ("Baking soda" onto "Bottle").
  const std::string row = "row " + std::to_string(++row_) + " (" + named(item.text, item.part) +
                          " onto " + named(target.text, target.part) + "): ";
  const std::string itemProblem =
      lookFor(item.text, item.part, "item",
              [this, &item](const fz::GameObject& o) { return itemLacks(o, item); });
  if (!itemProblem.empty()) problems_.push_back(row + itemProblem);
  const std::string targetProblem =
      lookFor(target.text, target.part, "target",
              [this](const fz::GameObject& o) { return targetLacks(o); });
  if (!targetProblem.empty()) problems_.push_back(row + targetProblem);
}

std::string StepTableCheck::lookFor(const std::string& text, bool part, const char* role,
                                    const Need& need) const {
  std::vector<const fz::GameObject*> candidates;
  for (const fz::GameObject* o : objects_)
    if (part ? o->name.find(text) != std::string::npos : o->name == text) candidates.push_back(o);
  if (candidates.empty())
    return part ? "no object's name holds " + quoted(text)
                : "the scene has no object named " + quoted(text);
  std::string firstLack;
  // One candidate that lacks nothing settles the search, even when others of the same name fall
  // short.
  for (const fz::GameObject* o : candidates) {
    const std::string lack = need(*o);
    if (lack.empty()) return {};
    if (firstLack.empty()) firstLack = lack;
  }
  // Reached only when every candidate lacked something, so firstLack describes the front
  // candidate, whose path is given.
  const std::string lacking = candidates.front()->path() + " " + firstLack;
  if (!part) return std::string("the ") + role + " " + lacking;
  return "no object whose name holds " + quoted(text) + " will do as the " + role + " (" + lacking +
         ")";
}

std::string StepTableCheck::itemLacks(const fz::GameObject& object, const Item& item) const {
  if (!object.getComponent<fz::Collider2D>()) return "has no trigger shape";
  if (item.madeInPlay) return {};
  // A usable row reads the Drag of the item itself in StepRow::matches, so a parent's Drag is not
  // enough here.
  if (item.flag == FlagTest::Usable) {
    if (!object.getComponent<Drag>()) return "has no Drag: the row wants it in the child's hand";
  } else if (!carriedByADrag(object)) {
    return "has no Drag, nor has anything that carries it: the child cannot bring it";
  }
  return {};
}

std::string StepTableCheck::targetLacks(const fz::GameObject& object) const {
  if (!object.getComponent<fz::Collider2D>()) return "has no trigger shape";
  if (!carriesHandler_(object)) return "has no " + handlerName_ + " to hear the item";
  return {};
}

}  // namespace fizzy
