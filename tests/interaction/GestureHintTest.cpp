#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "interaction/Drag.h"
#include "interaction/GestureHint.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Button.h"
#include "platform/nodes/Collider2D.h"
#include "platform/nodes/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "support/TestScene.h"

namespace fizzy {
namespace {

using fz::GameObject;
using fz::Vec3;

// Design pixels, as the scenes lay them out under a root of scale 0.01.
Vec3 px(float x, float y) {
  return {x / 100, y / 100, 0};
}
float pixelsBetween(Vec3 a, Vec3 b) {
  return 100 * std::hypot(a.x - b.x, a.y - b.y);
}

// A lab of two steps, as a scene lays them out: the jug goes into the beaker, then the jar goes
// into the bottle; the hint's hand is a step's indicator, hidden until a step shows it.
class HintLab {
 public:
  HintLab() {
    anchor.addComponent<fz::SpriteRenderer>();  // a picture on the anchor is not the hand's
    hand.addComponent<fz::SpriteRenderer>();
    hand.transform().setLocalPosition({0, 83, 0});
    hand.setActive(false);
    hint.hand = handle(hand);
    hint.moves = {{handle(jug), handle(beaker), {}, {}}, {handle(jar), handle(bottle), {}, {}}};
    t.engine.trace().clear();
  }
  ~HintLab() {
    EXPECT_TRUE(t.engine.trace().events().empty()) << "a hint plays, logs and stores nothing";
  }

  static GameObject& root(fz::TestEngine& engine) {
    GameObject& lab = engine.make("Lab");
    lab.transform().setLocalScale({0.01f, 0.01f, 1});
    return lab;
  }
  static fz::Handle<GameObject> handle(GameObject& o) { return fz::Handle<GameObject>(&o); }

  GameObject& item(const std::string& name, Vec3 at) {
    GameObject& o = object(name, at);
    o.addComponent<Drag>();
    return o;
  }
  GameObject& object(const std::string& name, Vec3 at) {
    GameObject& o = t.make(name, &lab);
    o.addComponent<fz::BoxCollider2D>();
    o.transform().setPosition(at);
    return o;
  }
  static Drag& dragOf(GameObject& o) { return *o.getComponent<Drag>(); }
  static void shapeOff(GameObject& o) { o.getComponent<fz::BoxCollider2D>()->setEnabled(false); }

  Vec3 tip() const { return hint.fingertip(); }
  float size() const { return anchor.transform().localScale().x; }
  int shownMove() const {
    return hint.shown() ? static_cast<int>(hint.shown() - hint.moves.data()) : -1;
  }
  void show() {
    hand.setActive(true);
    t.frames(1);
  }
  // The fingertip's places over `seconds`, frame by frame.
  std::vector<Vec3> tipsOver(double seconds) {
    std::vector<Vec3> tips;
    for (double s = 0; s < seconds; s += fz::TestEngine::frameSeconds) {
      t.frames(1);
      tips.push_back(tip());
    }
    return tips;
  }
  static float closest(const std::vector<Vec3>& tips, Vec3 to) {
    float best = 1e9f;
    for (Vec3 p : tips) best = std::min(best, pixelsBetween(p, to));
    return best;
  }

  fz::TestEngine t;
  GameObject& lab = root(t);
  GameObject& jug = item("Jug", px(-500, -224));
  GameObject& beaker = object("Beaker", px(300, -225));
  GameObject& jar = item("Jar", px(1300, -224));  // still waiting to slide in
  GameObject& bottle = object("Bottle", px(0, 100));
  GameObject& anchor = t.make("Jug hint gesture", &lab);
  GameObject& hand = t.make("Jug hint", &anchor);
  GestureHint& hint = anchor.addComponent<GestureHint>();
};

class GestureHintTest : public testing::Test, public HintLab {};

TEST_F(GestureHintTest, CarriesTheItemToItsTargetAndBackPassAfterPassFollowingItsPlaces) {
  show();
  EXPECT_TRUE(hint.showing());
  EXPECT_LT(pixelsBetween(tip(), jug.transform().position()), 25) << "it begins on the item";
  const std::vector<Vec3> firstPass = tipsOver(2.0);
  EXPECT_LT(closest(firstPass, beaker.transform().position()), 2) << "it reaches the target";
  const std::vector<Vec3> back = tipsOver(1.5);
  EXPECT_LT(closest(back, jug.transform().position()), 2) << "and comes back to the item";
  EXPECT_LT(closest(tipsOver(2.0), beaker.transform().position()), 2) << "again and again";

  // A chain moves the jug and the beaker: the next showing goes from where they are now.
  jug.transform().setPosition(px(-300, 0));
  beaker.transform().setPosition(px(500, 0));
  hand.setActive(false);
  t.frames(1);
  show();
  EXPECT_LT(pixelsBetween(tip(), px(-300, 0)), 25);
  EXPECT_LT(closest(tipsOver(2.0), px(500, 0)), 2);
  EXPECT_NEAR(hand.transform().position().y - tip().y, 0.83f, 0.2f) << "the hand rides on it";
}

TEST_F(GestureHintTest, PressesTheThingToTapDownAndUp) {
  GameObject& torch = t.make("Torch", &lab);
  torch.transform().setPosition(px(-300, -205));
  fz::Button& button = torch.addComponent<fz::Button>();
  hint.moves = {{{}, {}, handle(torch), {}}};
  show();
  const std::vector<Vec3> tips = tipsOver(2.0);
  float lowest = 0, highest = -1e9f;
  for (Vec3 p : tips) {
    EXPECT_FLOAT_EQ(p.x, torch.transform().position().x);
    lowest = std::min(lowest, 100 * (p.y - torch.transform().position().y));
    highest = std::max(highest, 100 * (p.y - torch.transform().position().y));
  }
  EXPECT_LT(lowest, -25) << "down";
  EXPECT_NEAR(highest, 0, 0.5f) << "and up to rest on it";

  // A button that takes no presses waits for nothing; the indicator rests on it.
  button.interactable = false;
  const std::vector<Vec3> resting = tipsOver(1.0);
  EXPECT_TRUE(hint.showing());
  EXPECT_LT(pixelsBetween(*std::min_element(resting.begin(), resting.end(),
                                            [](Vec3 a, Vec3 b) { return a.y < b.y; }),
                          torch.transform().position()),
            0.5f);
}

// The hand is a step's indicator: it shows exactly while the step shows it, by its active flag
// or (an item's `ind`) by its picture; the hint's own pictures do not count.
TEST_F(GestureHintTest, ShowsExactlyWhileItsIndicatorShows) {
  t.frames(3);
  EXPECT_FALSE(hint.showing());
  EXPECT_EQ(size(), 0) << "a hidden hint shrinks to nothing";
  show();
  EXPECT_TRUE(hint.showing());
  EXPECT_EQ(size(), 1);
  hand.getComponent<fz::SpriteRenderer>()->setEnabled(false);
  t.frames(1);
  EXPECT_FALSE(hint.showing());
  EXPECT_EQ(size(), 0);
  hand.getComponent<fz::SpriteRenderer>()->setEnabled(true);
  tipsOver(1.0);
  EXPECT_TRUE(hint.showing());
  hand.setActive(false);
  t.frames(1);
  EXPECT_FALSE(hint.showing());
}

TEST_F(GestureHintTest, WaitsOnTheTargetWhileTheChildHoldsTheItemThenComesBack) {
  show();
  dragOf(jug).isColide = true;  // in the child's hand
  const std::vector<Vec3> held = tipsOver(3.0);
  for (Vec3 p : held) EXPECT_LT(pixelsBetween(p, beaker.transform().position()), 0.5f);
  dragOf(jug).isColide = false;  // let go where no step took it
  const std::vector<Vec3> after = tipsOver(1.5);
  EXPECT_LT(pixelsBetween(after.front(), beaker.transform().position()), 30)
      << "no jump: it comes back along the way";
  EXPECT_LT(closest(after, jug.transform().position()), 2);
}

// The jar's step comes after the jug's, and the indicator shows for both. The jar's move shows
// exactly when the jar can be taken now and the bottle takes it, unless the child holds the jug.
struct LaterStepCase {
  const char* name;
  std::function<void(HintLab&)> arrange;
  int shown;  // 0: the jug's move, 1: the jar's
};
void PrintTo(const LaterStepCase& c, std::ostream* os) {
  *os << c.name;
}

class LaterStep : public testing::TestWithParam<LaterStepCase>, public HintLab {};

TEST_P(LaterStep, ShowsTheLatestMoveThatWaitsForTheChild) {
  jar.transform().setPosition(px(-100, -224));  // slid in
  GetParam().arrange(*this);
  show();
  EXPECT_EQ(shownMove(), GetParam().shown);
  if (GetParam().shown == 1) {
    EXPECT_LT(pixelsBetween(hint.restPoint(), jar.transform().position()), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, LaterStep,
    testing::Values(
        LaterStepCase{"TheJarSlidIn", [](HintLab&) {}, 1},
        LaterStepCase{"TheJarIsStillOutOfView",
                      [](HintLab& l) { l.jar.transform().setPosition(px(1300, -224)); }, 0},
        LaterStepCase{"ItsDragIsNotYetOn", [](HintLab& l) { l.dragOf(l.jar).setEnabled(false); },
                      0},
        LaterStepCase{"ItsShapeIsOff", [](HintLab& l) { l.shapeOff(l.jar); }, 0},
        LaterStepCase{"TheBottleTakesNothingYet", [](HintLab& l) { l.shapeOff(l.bottle); }, 0},
        LaterStepCase{"ItWasPutAway", [](HintLab& l) { l.jar.setActive(false); }, 0},
        LaterStepCase{"TheChildHoldsTheJug", [](HintLab& l) { l.dragOf(l.jug).isColide = true; },
                      0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GestureHintTest, GrowsClearerAfterAWhileWithNoRightMoveAndStartsSmallNextTime) {
  show();
  tipsOver(5.5);
  EXPECT_FALSE(hint.clearer());
  EXPECT_EQ(size(), 1);
  tipsOver(1.2);
  EXPECT_TRUE(hint.clearer());
  EXPECT_GT(size(), 1.2f);
  hand.setActive(false);  // the step started
  t.frames(1);
  show();
  EXPECT_FALSE(hint.clearer());
  EXPECT_EQ(size(), 1);
}

// The matching game's hand is the hint's own: it comes once the child has had `patience` to
// try, shows the waiting moves in turn, and after a right move waits its patience again.
TEST_F(GestureHintTest, AHandOfItsOwnComesAfterItsPatienceAndShowsTheMovesInTurn) {
  hint.stepIndicator = false;
  hint.takeTurns = true;
  hint.patience = 5;
  jar.transform().setPosition(px(-100, -224));
  hand.setActive(true);
  tipsOver(4.8);
  EXPECT_FALSE(hint.showing()) << "the child tries first";
  tipsOver(0.4);
  ASSERT_TRUE(hint.showing());
  const int first = shownMove();
  tipsOver(3.0);
  EXPECT_EQ(shownMove(), 1 - first) << "the other move's turn";
  tipsOver(3.0);
  EXPECT_EQ(shownMove(), first);

  jug.setActive(false);  // matched
  tipsOver(4.8);
  EXPECT_FALSE(hint.showing()) << "a right move gives the child time again";
  tipsOver(0.4);
  EXPECT_EQ(shownMove(), 1);
  tipsOver(6.0);
  EXPECT_EQ(shownMove(), 1) << "the only one left";

  jar.setActive(false);
  tipsOver(6.0);
  EXPECT_FALSE(hint.showing()) << "nothing waits: nothing shows";
  EXPECT_EQ(size(), 0);
}

// What the content check says of a hint.
struct ContentCase {
  const char* name;
  std::function<void(HintLab&)> spoil;
  std::vector<std::string> problems;
};
void PrintTo(const ContentCase& c, std::ostream* os) {
  *os << c.name;
}

class HintContent : public testing::TestWithParam<ContentCase>, public HintLab {};

TEST_P(HintContent, NamesWhatTheHintCannotShow) {
  GetParam().spoil(*this);
  const fz::TypeInfo* type = fz::ComponentRegistry::instance().find("GestureHint");
  ASSERT_NE(type, nullptr);
  std::vector<std::string> problems;
  fz::ComponentRegistry::instance().runChecks(*type, &hint, problems);
  EXPECT_EQ(problems, GetParam().problems);
}

std::string eitherOr(int move) {
  return "\"moves\"[" + std::to_string(move) +
         "] needs either \"from\" and \"to\" (a drag) or \"at\" (a tap)";
}

INSTANTIATE_TEST_SUITE_P(
    Checks, HintContent,
    testing::Values(
        ContentCase{"AsTheLabHasIt", [](HintLab&) {}, {}},
        ContentCase{"TheHandDoesNotRideOnTheHint",
                    [](HintLab& l) { l.hint.hand = l.handle(l.jug); },
                    {"\"hand\" must be a child of the hint's own object"}},
        ContentCase{"NoHand", [](HintLab& l) { l.hint.hand = {}; }, {"\"hand\" is not set"}},
        ContentCase{"NoMoves",
                    [](HintLab& l) { l.hint.moves.clear(); },
                    {"\"moves\" is empty: the hint shows nothing"}},
        ContentCase{
            "AnItemWithoutItsTarget", [](HintLab& l) { l.hint.moves[1].to = {}; }, {eitherOr(1)}},
        ContentCase{"ADragAndATapInOne",
                    [](HintLab& l) { l.hint.moves[0].at = l.handle(l.bottle); },
                    {eitherOr(0)}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fizzy
