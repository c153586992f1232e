// A child's finger lands beside a small item, not on its middle: the item still comes along,
// over its fingertip-sized press area, and a press beyond that area leaves it lying.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/systems/PointerSystem.h"
#include "support/GameHarness.h"
#include "support/RunProgram.h"

namespace {

using testing_support::GameHarness;

// The lines of a scene's autoplay script before the one that drags `item`: the play up to the
// item's turn.
std::string playUpTo(int scene, const std::string& item) {
  std::istringstream script(
      testing_support::readFile(std::filesystem::path(FIZZY_BUILD_CONTENT_DIR) / "autoplay" /
                                (std::to_string(scene) + ".txt")));
  std::string lines, line;
  while (std::getline(script, line) && line.rfind("drag " + item + " ", 0) != 0)
    lines += line + "\n";
  return lines;
}

struct FingertipCase {
  const char* name;
  int scene;
  const char* item;        // as the autoplay script names it
  const char* objectName;  // as the scene does
  fz::Vec2 inside;         // design pixels from the item's pivot, in its own units
  fz::Vec2 outside;
};

class FingertipPress : public testing::TestWithParam<FingertipCase> {};

// A press at a point given in the item's own units: what took it.
fz::GameObject* pressedAt(GameHarness& game, fz::GameObject& item, fz::Vec2 local) {
  const fz::Vec3 at = item.transform().worldMatrix().apply({local.x, local.y, 0});
  std::ostringstream line;
  line << "press " << at.x << " " << at.y;
  EXPECT_TRUE(game.run(line.str())) << game.error();
  fz::GameObject* pressed = game.engine.service<fz::PointerSystem>().pressedObject();
  EXPECT_TRUE(game.release()) << game.error();
  return pressed;
}

TEST_P(FingertipPress, TakesThePressInsideItsAreaAndNotBeyond) {
  const FingertipCase& c = GetParam();
  GameHarness game(c.scene);
  ASSERT_TRUE(game.run(playUpTo(c.scene, c.item))) << game.error();
  fz::GameObject* item = game.find(c.objectName);
  ASSERT_NE(item, nullptr);
  EXPECT_NE(pressedAt(game, *item, c.outside), item) << "a press beyond the area took the item";
  EXPECT_EQ(pressedAt(game, *item, c.inside), item) << "a press inside the area missed the item";
}

INSTANTIATE_TEST_SUITE_P(
    SmallItems, FingertipPress,
    testing::Values(
        // The nail is 52 px wide; its shape 64 px, its press area 150 px.
        FingertipCase{"LemonNail", 4, "\"Nail 1\"", "Nail 1", {70, 0}, {90, 0}},
        // The straw is 28 px high; its shape 70 px, its press area 150 px.
        FingertipCase{"BoatStraw", 6, "Straw1", "Straw1", {0, 70}, {0, 90}},
        // The wire's connectors sit in its picture's corners (490 x 404), far from its 100 px
        // shape in the middle.
        FingertipCase{
            "LemonWireFirstConnector", 4, "\"Wire 1\"", "Wire 1", {-157, 172}, {-265, 172}},
        FingertipCase{
            "LemonWireSecondConnector", 4, "\"Wire 1\"", "Wire 1", {215, -52}, {265, -52}},
        // The dropper is 70 px wide.
        FingertipCase{"Dropper", 7, "Drop", "Drop", {70, 0}, {90, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
