/*
 * Checks which object or button a pointer press reaches, and what that target hears until the
 * release. Each test builds a small scene in a PointerRig, runs a frame, then feeds input one
 * frame at a time through press, hold, release and tap. Recorder components and the click binding
 * write into the shared journal, which most tests compare as a whole, so a missing, extra or
 * misplaced call fails. A button writes nothing until it clicks, so its held flag shows that it
 * took a press.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/nodes/Button.h"
#include "platform/nodes/Canvas.h"
#include "platform/nodes/Collider2D.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/systems/Camera.h"
#include "platform/systems/PointerSystem.h"
#include "support/TestScene.h"

namespace fz {
namespace {

// Every pointer call, as "<object> down|drag|up", and each button click as "<object> click".
std::vector<std::string> journal;

class Recorder : public Component {
 public:
  bool destroyOnDown = false;
  void OnMouseDown() override {
    journal.push_back(gameObject().name + " down");
    // The journal line comes first, so the press is on record even though the object then asks for
    // its own destruction in the middle of the call.
    if (destroyOnDown) engine().destroy(gameObject());
  }
  void OnMouseDrag() override { journal.push_back(gameObject().name + " drag"); }
  void OnMouseUp() override { journal.push_back(gameObject().name + " up"); }
};

class ClickTarget : public Component {};

// A hand-made binding: the function writes under the name of the object that carries the
// ClickTarget and ignores its int argument. Buttons are given a pointer to this constant, so it
// has to outlive them.
const MethodInfo kNoteClick{"ClickTarget", "Note", ArgKind::None, [](Component& c, int) {
                              journal.push_back(c.gameObject().name + " click");
                            }};

struct PointerRig {
  // Must stay the first member: the two references below are set up from it, and members are
  // initialised in the order they are declared.
  TestEngine t;
  PointerSystem& pointer = t.engine.service<PointerSystem>();
  Camera& camera = t.engine.service<Camera>();

  // The journal is shared by the tests of this file, so each rig starts it empty.
  PointerRig() { journal.clear(); }

  // A 2 x 2 world-unit item with a sprite and a box shape.
  GameObject& item(const std::string& name, Vec2 at, const char* layer = "Default", int order = 0,
                   GameObject* parent = nullptr) {
    GameObject& o = t.make(name, parent);
    o.transform().setLocalPosition({at.x, at.y, 0});
    auto& sprite = o.addComponent<SpriteRenderer>();
    sprite.sortingLayerName = layer;
    sprite.sortingOrder = order;
    o.addComponent<BoxCollider2D>().setSize({2, 2});
    o.addComponent<Recorder>();
    return o;
  }
  GameObject& canvas(const char* layer = "Default", int order = 0) {
    GameObject& o = t.make("Canvas");
    // One design pixel becomes 0.01 world units, so 100 pixels make one unit.
    o.transform().setLocalScale({0.01f, 0.01f, 0.01f});
    auto& c = o.addComponent<Canvas>();
    c.sortingLayerName = layer;
    c.sortingOrder = order;
    return o;
  }
  // A 200 x 100 design-pixel button whose area is its image's.
  Button& button(GameObject& canvasObject, const std::string& name, Vec2 designPixels,
                 bool interactable = true) {
    GameObject& o = t.make(name, &canvasObject);
    o.transform().setLocalPosition({designPixels.x, designPixels.y, 0});
    // On the canvas this is 2 x 1 world units: a button at the middle covers x -1 to 1 and y -0.5
    // to 0.5.
    o.addComponent<Image>().size = {200, 100};
    auto& b = o.addComponent<Button>();
    b.interactable = interactable;
    b.onClick.push_back({Handle<Component>(&o.addComponent<ClickTarget>()), &kNoteClick, 0});
    return b;
  }

  // Sets the whole pointer state and runs one frame with it. The point is turned into screen
  // pixels at each call, so a case that changes the camera's output size gets a position to match.
  void frame(Vec2 world, bool down, bool pressed, bool released) {
    InputState& in = t.engine.input();
    in.pointerScreen = camera.worldToScreen(world);
    in.pointerDown = down;
    in.pointerPressedThisFrame = pressed;
    in.pointerReleasedThisFrame = released;
    t.frames(1);
  }
  void press(Vec2 world) { frame(world, true, true, false); }
  void hold(Vec2 world) { frame(world, true, false, false); }
  void release(Vec2 world) { frame(world, false, false, true); }
  void tap(Vec2 world) { frame(world, false, true, true); }

  // Who took the press: "<object>" for a shape, "<object> button" for a held button.
  std::string receiver() const {
    // Takes the first down line and cuts off its last 5 characters, the length of " down": "Front
    // down" gives "Front".
    for (const auto& line : journal)
      if (line.ends_with(" down")) return line.substr(0, line.size() - 5);
    // A press leaves no journal line for a button, so its held flag is the only trace; ask before
    // the release, which clears it.
    for (Button* b : t.engine.findObjectsOfType<Button>())
      if (b->held) return b->gameObject().name + " button";
    return "";
  }
};

struct HitCase {
  const char* name;
  std::function<void(PointerRig&)> build;
  Vec2 at;
  std::string expected;  // empty: the press reaches nothing
};
void PrintTo(const HitCase& c, std::ostream* out) {
  *out << c.name;
}

class PointerHit : public testing::TestWithParam<HitCase> {};

TEST_P(PointerHit, GoesToTheTopMostDrawnObjectUnderThePointer) {
  PointerRig rig;
  GetParam().build(rig);
  rig.t.frames(1);
  rig.press(GetParam().at);
  EXPECT_EQ(rig.receiver(), GetParam().expected);
  EXPECT_LE(journal.size(), 1u) << "only one object takes a press";
}

INSTANTIATE_TEST_SUITE_P(
    Pointer, PointerHit,
    testing::Values(HitCase{"HigherOrderInLayerWinsOverALaterSibling",
                            [](PointerRig& r) {
                              // Front covers x -1 to 1 and Back -0.5 to 1.5, so 0.2 lies in both.
                              // Back is the later sibling, so only the order in layer can let
                              // Front win.
                              r.item("Front", {0, 0}, "Default", 1);
                              r.item("Back", {0.5f, 0}, "Default", 0);
                            },
                            {0.2f, 0},
                            "Front"},
                    HitCase{"LaterSiblingWinsInTheSameOrder",
                            [](PointerRig& r) {
                              r.item("First", {0, 0});
                              r.item("Second", {0.5f, 0});
                            },
                            {0.2f, 0},
                            "Second"},
                    HitCase{"DragLayerIsAboveDefaultWhateverTheOrder",
                            [](PointerRig& r) {
                              // The layer is compared before the order: -5 on Drag still beats 10
                              // on Default.
                              r.item("Held", {0, 0}, "Drag", -5);
                              r.item("Lying", {0, 0}, "Default", 10);
                            },
                            {0, 0},
                            "Held"},
                    HitCase{"OnlyShapesUnderThePointCount",
                            [](PointerRig& r) {
                              // Left covers x -4 to -2 and y -1 to 1, so the press is just inside
                              // its corner. Right is on the higher layer but starts at x 2.
                              r.item("Left", {-3, 0});
                              r.item("Right", {3, 0}, "Drag");
                            },
                            {-3.9f, 0.9f},
                            "Left"},
                    HitCase{"NothingUnderThePoint",
                            [](PointerRig& r) {
                              r.item("Cup", {0, 0});
                            },
                            {1.1f, 0},
                            ""},
                    HitCase{"DisabledShapeIsSkipped",
                            [](PointerRig& r) {
                              r.item("Below", {0, 0});
                              r.item("Above", {0, 0}, "Default", 1)
                                  .getComponent<BoxCollider2D>()
                                  ->setEnabled(false);
                            },
                            {0, 0},
                            "Below"},
                    HitCase{"InactiveObjectIsSkipped",
                            [](PointerRig& r) {
                              r.item("Below", {0, 0});
                              r.item("Above", {0, 0}, "Default", 1).setActive(false);
                            },
                            {0, 0},
                            "Below"},
                    HitCase{"ObjectWithoutADrawableRanksByItsAncestor",
                            [](PointerRig& r) {
                              // Grip has no sprite of its own, so it ranks with Tray on the Drag
                              // layer, above Cup in spite of Cup's order of 100. It also comes
                              // before Tray itself, whose shape lies under the same point.
                              GameObject& tray = r.item("Tray", {0, 0}, "Drag", 0);
                              GameObject& grip = r.t.make("Grip", &tray);
                              grip.addComponent<BoxCollider2D>().setSize({1, 1});
                              grip.addComponent<Recorder>();
                              r.item("Cup", {0, 0}, "Default", 100);
                            },
                            {0, 0},
                            "Grip"},
                    HitCase{"InteractableButtonTakesThePress",
                            [](PointerRig& r) {
                              r.item("Item", {0, 0});
                              r.button(r.canvas(), "Play", {0, 0});
                            },
                            {0.5f, 0.3f},
                            "Play button"},
                    HitCase{"NonInteractableButtonTakesThePressAndGoesNoFurther",
                            [](PointerRig& r) {
                              r.item("Item", {0, 0});
                              r.button(r.canvas(), "Play", {0, 0}, false);
                            },
                            {0.5f, 0.3f},
                            ""},
                    HitCase{"NonInteractableButtonKeepsTheButtonSlidingUnderIt",
                            [](PointerRig& r) {
                              GameObject& canvas = r.canvas();
                              // Card covers x -0.5 to 1.5 and Arrow -1 to 1, so 0.2 is over both.
                              // They are siblings, so the greyed Arrow stops the press instead of
                              // passing it on.
                              r.button(canvas, "Card", {50, 0});
                              r.button(canvas, "Arrow", {0, 0}, false);
                            },
                            {0.2f, 0},
                            ""},
                    HitCase{"NonInteractableButtonHandsThePressToTheButtonItLiesIn",
                            [](PointerRig& r) {
                              Button& card = r.button(r.canvas(), "Card", {0, 0});
                              // Play is a child of Card this time, and that is what lets the press
                              // through. Its 100 x 50 area reaches 0.5 by 0.25 units from the
                              // middle, so (0.2, 0.1) is over both buttons.
                              r.button(card.gameObject(), "Play", {0, 0}, false).size = {100, 50};
                            },
                            {0.2f, 0.1f},
                            "Card button"},
                    HitCase{"ButtonOnACanvasBelowTheItemLoses",
                            [](PointerRig& r) {
                              GameObject& canvas = r.canvas("Default", -1);
                              r.item("Item", {0, 0});
                              // As the last sibling the canvas would win a tie, so the result
                              // rests on its order of -1 alone.
                              canvas.transform().setAsLastSibling();
                              r.button(canvas, "Play", {0, 0});
                            },
                            {0, 0},
                            "Item"},
                    HitCase{"ButtonAreaIsItsImageUnderTheObjectsScale",
                            [](PointerRig& r) {
                              // 200 x 100 design pixels at scale 2: 4 x 2 world units around (2,
                              // 0).
                              Button& b = r.button(r.canvas(), "Play", {200, 0});
                              // At scale 1 the button would cover only x 1 to 3 and y -0.5 to 0.5,
                              // and the press would miss.
                              b.transform().setLocalScale({2, 2, 1});
                            },
                            {3.9f, 0.9f},
                            "Play button"},
                    HitCase{"ButtonSizeWinsOverItsImage",
                            [](PointerRig& r) {
                              r.button(r.canvas(), "Play", {0, 0}).size = {50, 50};
                            },
                            {0.5f, 0},
                            ""},
                    HitCase{"PressInALetterboxBarReachesNothing",
                            [](PointerRig& r) {
                              r.camera.setOutputSize(2400,
                                                     1080);    // bars 240 px wide left and right
                              // The item's shape does hold the pressed point, so the empty answer
                              // comes from the bar and not from a miss.
                              r.item("Outside", {-10.5f, 0});  // shows in the left bar only
                            },
                            {-10.5f, 0},
                            ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pointer, DeliversDragEveryHeldFrameAndTheReleaseToThePressedObject) {
  PointerRig rig;
  rig.item("Spoon", {0, 0});
  // Lies on the higher layer where the pointer ends up, so it would win if the target were looked
  // up again during the drag.
  rig.item("Bowl", {5, 0}, "Drag");
  rig.t.frames(1);
  rig.press({0, 0});
  EXPECT_EQ(rig.pointer.pressedObject(), rig.t.engine.find("Spoon"));
  rig.hold({1, 0});
  rig.hold({5, 0});
  rig.release({5, 0});  // over the bowl, still the spoon's release
  // A hold frame has the pointer down but no pressed flag, so with nothing pressed it does not
  // start a new press.
  rig.hold({5, 0});     // pointer up again: nothing more
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Spoon down", "Spoon drag", "Spoon drag", "Spoon up"}));
  EXPECT_EQ(rig.pointer.pressedObject(), nullptr);

  journal.clear();
  rig.tap({5, 0});  // down and up within one frame
  EXPECT_EQ(journal, (std::vector<std::string>{"Bowl down", "Bowl up"}));
}

// While the game holds the input (its pause panel is open) buttons go on clicking, and an object
// under the pointer still takes the press but hears none of it: each call is left out while the
// hold lasts, whenever the press began. A scene load lets the hold go.
TEST(Pointer, AHeldInputKeepsObjectsFromThePointerButNotButtons) {
  PointerRig rig;
  GameObject& spoon = rig.item("Spoon", {0, 0});
  rig.button(rig.canvas(), "Resume", {0, 300});  // 3 world units above the spoon
  rig.t.frames(1);
  InputState& input = rig.t.engine.input();
  input.held = true;
  rig.press({0, 0});
  EXPECT_EQ(rig.pointer.pressedObject(), &spoon);
  rig.hold({1, 0});
  rig.release({1, 0});
  rig.tap({0, 3});
  EXPECT_EQ(journal, (std::vector<std::string>{"Resume click"}));

  journal.clear();
  // This press falls in the hold, so its down is lost, but drag and up arrive once the hold ends.
  // The second round is the reverse: down is heard, then the hold swallows drag and up.
  rig.press({0, 0});
  input.held = false;
  rig.hold({1, 0});
  rig.release({1, 0});
  rig.press({0, 0});
  input.held = true;
  rig.hold({1, 0});
  rig.release({1, 0});
  EXPECT_EQ(journal, (std::vector<std::string>{"Spoon drag", "Spoon up", "Spoon down"}));

  rig.t.engine.loadScene(1);
  // Read straight after the load, with no frame in between, so the load itself has to clear the
  // flag.
  EXPECT_FALSE(input.held);
}

struct ClickCase {
  const char* name;
  Vec2 releaseAt;
  bool disableWhileHeld;
  bool clicks;
};
void PrintTo(const ClickCase& c, std::ostream* out) {
  *out << c.name;
}

class ButtonClick : public testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClick, ClicksOnReleaseOverTheButton) {
  PointerRig rig;
  Button& play = rig.button(rig.canvas(), "Play", {0, 0});
  rig.t.frames(1);
  rig.press({0, 0});
  EXPECT_TRUE(play.held);
  if (GetParam().disableWhileHeld) play.interactable = false;
  rig.hold(GetParam().releaseAt);
  // Neither moving away nor losing interactable ends the hold early; the release does.
  EXPECT_TRUE(play.held);
  rig.release(GetParam().releaseAt);
  EXPECT_FALSE(play.held);
  EXPECT_EQ(journal, GetParam().clicks ? std::vector<std::string>{"Play click"}
                                       : std::vector<std::string>{});
}

// The button reaches 1 by 0.5 units from its middle: (0.9, 0.4) is just inside and (1.1, 0) just
// outside. The last case releases in the middle, so only the lost interactable can stop its click.
INSTANTIATE_TEST_SUITE_P(Pointer, ButtonClick,
                         testing::Values(ClickCase{"OverTheButton", {0.9f, 0.4f}, false, true},
                                         ClickCase{"AwayFromIt", {1.1f, 0}, false, false},
                                         ClickCase{
                                             "MadeNonInteractableWhileHeld", {0, 0}, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LossCase {
  const char* name;
  std::function<void(PointerRig&, GameObject& pressed)> whileHeld;
};
void PrintTo(const LossCase& c, std::ostream* out) {
  *out << c.name;
}

class PressedObjectLost : public testing::TestWithParam<LossCase> {};

TEST_P(PressedObjectLost, LaterPointerFramesReachNothing) {
  PointerRig rig;
  GameObject& spoon = rig.item("Spoon", {0, 0});
  rig.t.frames(1);
  rig.press({0, 0});
  // Both cases take the object away here, so the spoon reference must not be used below; the
  // checks read the journal and the pointer system.
  GetParam().whileHeld(rig, spoon);
  rig.hold({1, 0});
  rig.release({1, 0});
  EXPECT_EQ(journal, (std::vector<std::string>{"Spoon down"}));
  EXPECT_EQ(rig.pointer.pressedObject(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Pointer, PressedObjectLost,
    testing::Values(LossCase{"DestroyedBetweenFrames",
                             [](PointerRig& r, GameObject& o) { r.t.engine.destroy(o); }},
                    LossCase{"SceneLoaded",
                             [](PointerRig& r, GameObject&) { r.t.engine.loadScene(1); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pointer, AnObjectDestroyingItselfOnPressGetsNoMoreCalls) {
  PointerRig rig;
  GameObject& spoon = rig.item("Spoon", {0, 0});
  spoon.getComponent<Recorder>()->destroyOnDown = true;
  spoon.addComponent<Recorder>();  // a second handler on the same object, after the destroy
  rig.t.frames(1);
  rig.press({0, 0});
  rig.hold({0, 0});
  rig.release({0, 0});
  // Both handlers hear the down, as the destroy does not cut short the round of calls under way;
  // the drag and up that would follow are dropped.
  EXPECT_EQ(journal, (std::vector<std::string>{"Spoon down", "Spoon down"}));
}

}  // namespace
}  // namespace fz
