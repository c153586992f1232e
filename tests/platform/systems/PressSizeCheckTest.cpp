// Fingertip targets: the check measures what takes presses in the world and names what a finger
// would miss.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Button.h"
#include "platform/nodes/Collider2D.h"
#include "platform/nodes/Image.h"
#include "platform/systems/PressSizeCheck.h"
#include "support/TestScene.h"

namespace fz {
namespace {

// An item of `side` design pixels square at (x, 0) design pixels on a stage laid out in design
// pixels (scale 0.01 times `stageScale`), pressed through its shape.
struct Item {
  float x, side;
  // Left at zero, the shape's own size is what the check measures.
  Vec2 pressSize{0, 0};
};

struct SizeCase {
  const char* name;
  std::vector<Item> items;
  // Scales the whole stage: at 0.5 an item of 160 counts as 80.
  float stageScale;
  std::vector<std::string> expected;
};

class PressSize : public testing::TestWithParam<SizeCase> {};

// Builds the stage and its items, then returns the problems the check finds. Items are numbered
// from 1, so messages name Stage/Item 1, then Stage/Item 2.
std::vector<std::string> check(TestEngine& t, const SizeCase& c) {
  GameObject& stage = t.make("Stage");
  stage.transform().setLocalScale({0.01f * c.stageScale, 0.01f * c.stageScale, 1});
  for (std::size_t i = 0; i < c.items.size(); ++i) {
    GameObject& item = t.make("Item " + std::to_string(i + 1), &stage);
    item.transform().setLocalPosition({c.items[i].x, 0, 0});
    auto& shape = item.addComponent<BoxCollider2D>();
    shape.setSize({c.items[i].side, c.items[i].side});
    shape.pressSize = c.items[i].pressSize;
  }
  // At 0.5 units, or 50 design pixels, it would be far too small if it counted. The filter below
  // turns it down by name, so a message about it fails the test.
  t.make("Target").addComponent<BoxCollider2D>().setSize({0.5f, 0.5f});  // not pressed
  const PressSizeCheck pressSizes([](const GameObject& o) { return o.name.rfind("Item", 0) == 0; });
  std::vector<std::string> problems;
  pressSizes.checkScene(t.scene(), "scenes/9-test.json", problems);
  return problems;
}

// Compares the whole list, so an extra problem fails as much as a missing one.
TEST_P(PressSize, NamesEveryPressAreaUnderAFingertip) {
  TestEngine t;
  EXPECT_EQ(check(t, GetParam()), GetParam().expected);
}

const std::string kTail =
    " design pixels; a fingertip needs 150 on the short side (a trigger "
    "shape's pressSize, a button's size)";

// An area passes from 150 on its short side, so a press box of 150 x 170 is just enough.
// Neighbours pass with less: squares of 100 at -50 and 50 meet at 0 and fill -100 to 100 together.
// With both at 0 there is no more room than one square gives, and at -300 and 300 a gap of 500
// parts them, so those are named one by one.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, PressSize,
    testing::Values(
        SizeCase{"TooSmall",
                 {{0, 80}},
                 1,
                 {"scenes/9-test.json: Stage/Item 1 takes presses over 80 x 80" + kTail}},
        SizeCase{"LargeEnough", {{0, 160}}, 1, {}},
        SizeCase{"ShrunkByItsParent",
                 {{0, 160}},
                 0.5f,
                 {"scenes/9-test.json: Stage/Item 1 takes presses over 80 x 80" + kTail}},
        SizeCase{"GrownByItsPressBox", {{0, 80, {150, 170}}}, 1, {}},
        SizeCase{"NeighboursShareTheRoom", {{-50, 100}, {50, 100}}, 1, {}},
        SizeCase{"APileIsNoNeighbours",
                 {{0, 100}, {0, 100}},
                 1,
                 {"scenes/9-test.json: Stage/Item 1 takes presses over 100 x 100" + kTail,
                  "scenes/9-test.json: Stage/Item 2 takes presses over 100 x 100" + kTail}},
        SizeCase{"FarApartEachNeedsAFingertip",
                 {{-300, 100}, {300, 100}},
                 1,
                 {"scenes/9-test.json: Stage/Item 1 takes presses over 100 x 100" + kTail,
                  "scenes/9-test.json: Stage/Item 2 takes presses over 100 x 100" + kTail}}),
    [](const auto& info) { return std::string(info.param.name); });

// A button is measured by the rectangle it takes presses over, not by its picture; a button with
// nothing bound (a backdrop) is no target.
TEST(PressSize, MeasuresButtonsByTheirPressRectangle) {
  TestEngine t;
  GameObject& canvas = t.make("Canvas");
  canvas.transform().setLocalScale({0.01f, 0.01f, 1});
  auto addButton = [&](const std::string& name, float x, Vec2 picture, Vec2 press, bool bound) {
    GameObject& o = t.make(name, &canvas);
    o.transform().setLocalPosition({x, 0, 0});
    o.addComponent<Image>().size = picture;
    auto& button = o.addComponent<Button>();
    // Zero leaves the picture's size as the press area, so Small is reported as 130 x 130.
    button.size = press;
    button.interactable = false;  // greyed buttons count too
    // An empty binding is enough to make the button count as a target.
    if (bound) button.onClick.emplace_back();
  };
  addButton("Small", -600, {130, 130}, {0, 0}, true);
  addButton("Grown", 600, {130, 130}, {150, 150}, true);
  // Would be too small at 100 x 100, so its absence from the result shows that unbound buttons are
  // passed over.
  addButton("Backdrop", 0, {100, 100}, {0, 0}, false);
  // Accepts no object, so the buttons are found without the filter's help.
  const PressSizeCheck pressSizes([](const GameObject&) { return false; });
  std::vector<std::string> problems;
  pressSizes.checkScene(t.scene(), "scenes/0-menu.json", problems);
  EXPECT_EQ(problems, std::vector<std::string>{
                          "scenes/0-menu.json: Canvas/Small takes presses over 130 x 130" + kTail});
}

}  // namespace
}  // namespace fz
