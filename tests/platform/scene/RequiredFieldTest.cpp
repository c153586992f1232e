/*
 * Registers a probe component with two required references, one of them with a rule of its own,
 * and runs the registry's checks on it without loading a scene. Each case sets some of the
 * references and compares the list of problems whole, so both the wording and the order of the
 * fields count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "support/TestScene.h"

namespace fz {
namespace {

// A manager-like component: two references a scene must set, one it may leave out.
struct RequiredProbe : Component {
  Handle<GameObject> Tray, lava, optional;
};

// An empty answer means that the rule holds; other text is put after the field's name in the
// problem. It reads through the handle, so it must not run for an empty field, which gets "is not
// set" instead.
std::string notTheTray(const Handle<GameObject>& object) {
  return object->name == "Tray" ? "" : "must be the tray";
}

}  // namespace
}  // namespace fz

using fz::RequiredProbe;
FZ_REGISTER(RequiredProbe) {
  t.field("Tray", &RequiredProbe::Tray, fz::required, fz::notTheTray)
      .field("lava", &RequiredProbe::lava, fz::required)
      .field("optional", &RequiredProbe::optional);
}

namespace fz {
namespace {

struct RequiredCase {
  const char* name;
  const char* tray;  // name of the object set as "Tray", or null
  bool lavaSet;
  std::vector<std::string> problems;
  friend void PrintTo(const RequiredCase& c, std::ostream* os) { *os << c.name; }
};

class RequiredField : public testing::TestWithParam<RequiredCase> {};

TEST_P(RequiredField, TheContentCheckNamesEveryRequiredFieldLeftEmptyOrWrong) {
  const RequiredCase& c = GetParam();
  TestEngine t;
  RequiredProbe& probe = t.make("Manager").addComponent<RequiredProbe>();
  // A null name leaves the handle empty, while "Bowl" sets the field to an object that then breaks
  // the rule.
  if (c.tray) probe.Tray = Handle<GameObject>(&t.make(c.tray));
  if (c.lavaSet) probe.lava = Handle<GameObject>(&t.make("Lava"));
  const ComponentRegistry& registry = ComponentRegistry::instance();
  std::vector<std::string> problems;
  registry.runChecks(*registry.find("RequiredProbe"), &probe, problems);
  EXPECT_EQ(problems, c.problems);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RequiredField,
    testing::Values(RequiredCase{"AllSet", "Tray", true, {}},
                    RequiredCase{
                        "NoneSet", nullptr, false, {"\"Tray\" is not set", "\"lava\" is not set"}},
                    RequiredCase{"RuleBroken", "Bowl", true, {"\"Tray\" must be the tray"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fz
