#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/WorldShape.h"
#include "platform/nodes/Collider2D.h"
#include "platform/systems/TriggerSystem.h"
#include "support/TestScene.h"

namespace fz {
namespace {

// Every enter event, as "<object> <other object>".
std::vector<std::string> journal;

class ContactRecorder : public Component {
 public:
  std::function<void(Collider2D& other)> onEnter;
  void OnTriggerEnter2D(Collider2D& other) override {
    journal.push_back(gameObject().name + " " + other.gameObject().name);
    if (onEnter) onEnter(other);
  }
};

struct ShapeSpec {
  enum Kind { Box, Circle } kind = Box;
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
  Vec2 size{1, 1};  // a circle's radius is size.x
};

ShapeSpec box(Vec2 at, Vec2 size = {1, 1}, float rotation = 0, Vec2 scale = {1, 1}) {
  return {ShapeSpec::Box, at, rotation, scale, size};
}
ShapeSpec circle(Vec2 at, float radius, float rotation = 0, Vec2 scale = {1, 1}) {
  return {ShapeSpec::Circle, at, rotation, scale, {radius, radius}};
}

GameObject& place(TestEngine& t, const std::string& name, const ShapeSpec& s,
                  GameObject* parent = nullptr) {
  GameObject& o = t.make(name, parent);
  o.transform().setLocalPosition({s.position.x, s.position.y, 0});
  o.transform().setLocalEulerAngles({0, 0, s.rotation});
  o.transform().setLocalScale({s.scale.x, s.scale.y, 1});
  if (s.kind == ShapeSpec::Box)
    o.addComponent<BoxCollider2D>().size = s.size;
  else
    o.addComponent<CircleCollider2D>().radius = s.size.x;
  o.addComponent<ContactRecorder>();
  return o;
}

Collider2D& shapeOf(GameObject& o) {
  return *o.getComponent<Collider2D>();
}

using Pair = std::function<void(GameObject& a, GameObject& b)>;
using PairLater = std::function<void(TestEngine&, GameObject& a, GameObject& b)>;

struct EnterCase {
  const char* name;
  ShapeSpec a, b;
  int enters;                // enter events each object gets over three frames
  Pair before = nullptr;     // runs before the first frame
  PairLater then = nullptr;  // runs after the first frame
};

void PrintTo(const EnterCase& c, std::ostream* out) {
  *out << c.name;
}

class TriggerEnter : public testing::TestWithParam<EnterCase> {};

TEST_P(TriggerEnter, RaisedOnBothObjectsWhenAContactStarts) {
  journal.clear();
  TestEngine t;
  t.engine.service<TriggerSystem>();
  GameObject& a = place(t, "A", GetParam().a);
  GameObject& b = place(t, "B", GetParam().b);
  if (GetParam().before) GetParam().before(a, b);
  t.frames(1);
  if (GetParam().then) GetParam().then(t, a, b);
  t.frames(2);
  std::vector<std::string> expected;
  for (int i = 0; i < GetParam().enters; ++i) {
    expected.push_back("A B");
    expected.push_back("B A");
  }
  EXPECT_EQ(journal, expected);
}

void switchOffB(GameObject&, GameObject& b) {
  shapeOf(b).setEnabled(false);
}

INSTANTIATE_TEST_SUITE_P(
    Trigger, TriggerEnter,
    testing::Values(
        EnterCase{"BoxesOverlapOnceWhileTheOverlapLasts", box({0, 0}), box({0.9f, 0.5f}), 1},
        EnterCase{"BoxesApart", box({0, 0}), box({1.1f, 0}), 0},
        // A unit box turned 45 degrees reaches 0.707 along the axes; its bounds also cover the
        // corner of a box up and to the right, which the turned box itself misses.
        EnterCase{"TurnedBoxReachesAlongTheAxis", box({0, 0}, {1, 1}, 45), box({1.15f, 0}), 1},
        EnterCase{"TurnedBoxMissesTheCornerItsBoundsCover", box({0, 0}, {1, 1}, 45),
                  box({1.15f, 1.15f}), 0},
        // A thin 4 x 0.2 bar along the diagonal and a circle of 0.3.
        EnterCase{"TurnedBarMeetsCircleOnItsDiagonal", box({0, 0}, {4, 0.2f}, 45),
                  circle({1, 1}, 0.3f), 1},
        EnterCase{"TurnedBarMissesCircleOffItsDiagonal", box({0, 0}, {4, 0.2f}, 45),
                  circle({1, -1}, 0.3f), 0},
        EnterCase{"CirclesCloserThanTheirRadii", circle({0, 0}, 1), circle({1.4f, 1.4f}, 1), 1},
        EnterCase{"CirclesWhoseBoundsOverlapOnly", circle({0, 0}, 1), circle({1.5f, 1.5f}, 1), 0},
        // A circle of 0.5 scaled (4, 1) is an ellipse with half-axes 2 and 0.5.
        EnterCase{"StretchedCircleReachesAlongItsLongAxis", circle({0, 0}, 0.5f, 0, {4, 1}),
                  box({1.8f, 0}, {0.2f, 0.2f}), 1},
        EnterCase{"StretchedCircleIsThinAcross", circle({0, 0}, 0.5f, 0, {4, 1}),
                  box({0, 0.7f}, {0.2f, 0.2f}), 0},
        EnterCase{"TurnedEllipseMeetsCircleAlongItsLongAxis", circle({0, 0}, 0.5f, 45, {4, 1}),
                  circle({1.2f, 1.2f}, 0.3f), 1},
        EnterCase{"TurnedEllipseMissesCircleAcross", circle({0, 0}, 0.5f, 45, {4, 1}),
                  circle({1.2f, -1.2f}, 0.3f), 0},
        EnterCase{"TwoEllipsesTipToTip", circle({0, 0}, 0.5f, 0, {4, 1}),
                  circle({2.4f, 0}, 0.5f, 0, {1, 4}), 1},
        EnterCase{"StretchedBoxReaches", box({0, 0}, {1, 1}, 0, {3, 1}), box({1.9f, 0}), 1},
        EnterCase{"DisabledShape", box({0, 0}), box({0.5f, 0}), 0, switchOffB},
        EnterCase{"ShapeEnabledWhileOverlapping", box({0, 0}), box({0.5f, 0}), 1, switchOffB,
                  [](TestEngine&, GameObject&, GameObject& b) { shapeOf(b).setEnabled(true); }},
        EnterCase{"ShapeSwitchedOffForAFrameAndOnAgain", box({0, 0}), box({0.5f, 0}), 2, nullptr,
                  [](TestEngine& t, GameObject&, GameObject& b) {
                    shapeOf(b).setEnabled(false);
                    t.frames(1);
                    shapeOf(b).setEnabled(true);
                  }},
        EnterCase{"ShapeSwitchedOffAndOnWithinAFrame", box({0, 0}), box({0.5f, 0}), 2, nullptr,
                  [](TestEngine&, GameObject&, GameObject& b) {
                    shapeOf(b).setEnabled(false);
                    shapeOf(b).setEnabled(true);
                  }},
        EnterCase{"InactiveObject", box({0, 0}), box({0.5f, 0}), 0,
                  [](GameObject&, GameObject& b) { b.setActive(false); }},
        EnterCase{"ObjectHiddenAndShownAgain", box({0, 0}), box({0.5f, 0}), 2, nullptr,
                  [](TestEngine& t, GameObject&, GameObject& b) {
                    b.setActive(false);
                    t.frames(1);
                    b.setActive(true);
                  }},
        EnterCase{"MovedIntoContactLater", box({0, 0}), box({3, 0}), 1, nullptr,
                  [](TestEngine&, GameObject&, GameObject& b) {
                    b.transform().setPosition({0.5f, 0, 0});
                  }},
        EnterCase{"MovedAwayAndBack", box({0, 0}), box({0.5f, 0}), 2, nullptr,
                  [](TestEngine& t, GameObject&, GameObject& b) {
                    b.transform().setPosition({3, 0, 0});
                    t.frames(1);
                    b.transform().setPosition({0.5f, 0, 0});
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Trigger, ShapesUnderAScaledParentAreInWorldUnits) {
  journal.clear();
  TestEngine t;
  t.engine.service<TriggerSystem>();
  // A canvas-like parent at scale 0.01: a 100-pixel box 150 pixels right is a unit box at x 1.5.
  GameObject& canvas = t.make("Canvas");
  canvas.transform().setLocalScale({0.01f, 0.01f, 0.01f});
  place(t, "Slot", box({150, 0}, {100, 100}), &canvas);
  place(t, "Near", box({2.4f, 0}));
  place(t, "Far", box({1.5f, 1.2f}));  // would meet an unscaled slot
  t.frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"Slot Near", "Near Slot"}));
}

TEST(Trigger, ShapesOfOneObjectNeverPair) {
  journal.clear();
  TestEngine t;
  t.engine.service<TriggerSystem>();
  GameObject& item = place(t, "Item", box({0, 0}));
  item.addComponent<CircleCollider2D>().radius = 0.5f;
  t.frames(2);
  EXPECT_TRUE(journal.empty());
  // Both of its shapes meet a third: one contact each.
  place(t, "Target", box({0.5f, 0}));
  t.frames(2);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Item Target", "Target Item", "Item Target", "Target Item"}));
}

// A handler that switches off a third shape drops that shape's contacts of the same round; one
// that destroys an object outside a frame (at once) leaves nothing dangling.
TEST(Trigger, HandlersMayDisableOrDestroyShapesDuringTheEvents) {
  journal.clear();
  TestEngine t;
  TriggerSystem& triggers = t.engine.service<TriggerSystem>();
  GameObject& a = place(t, "A", box({0, 0}));
  GameObject& b = place(t, "B", box({0.3f, 0}));
  GameObject& c = place(t, "C", box({0.6f, 0}));
  a.getComponent<ContactRecorder>()->onEnter = [&](Collider2D&) { shapeOf(c).setEnabled(false); };
  t.frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"A B", "B A"}));

  journal.clear();
  shapeOf(c).setEnabled(true);
  Handle<GameObject> cHandle(&c);
  b.getComponent<ContactRecorder>()->onEnter = [&](Collider2D&) {
    if (cHandle) t.engine.destroy(*cHandle);  // outside a frame: gone at once
  };
  a.getComponent<ContactRecorder>()->onEnter = nullptr;
  triggers.step();
  EXPECT_FALSE(cHandle.alive());
  // (A, C) first: then (B, C), whose B side destroys C; C's own side is skipped.
  EXPECT_EQ(journal, (std::vector<std::string>{"A C", "C A", "B C"}));
  t.frames(1);
  EXPECT_EQ(triggers.contactCount(), 1u);
}

TEST(Trigger, ASceneLoadForgetsItsContactsButNotThoseOfSurvivors) {
  journal.clear();
  TestEngine t;
  TriggerSystem& triggers = t.engine.service<TriggerSystem>();
  GameObject& keep1 = place(t, "Keep1", box({5, 0}));
  GameObject& keep2 = place(t, "Keep2", box({5.5f, 0}));
  t.engine.dontDestroyOnLoad(keep1);
  t.engine.dontDestroyOnLoad(keep2);
  place(t, "Gone1", box({0, 0}));
  place(t, "Gone2", box({0.5f, 0}));
  t.frames(1);
  EXPECT_EQ(triggers.contactCount(), 2u);
  journal.clear();
  t.engine.loadScene(1);
  EXPECT_EQ(triggers.contactCount(), 1u);
  t.frames(2);
  EXPECT_TRUE(journal.empty()) << "the survivors' contact goes on";
}

// The sweep must find exactly the pairs that a test of every pair finds.
TEST(Trigger, FindsTheSamePairsAsTestingEveryPair) {
  journal.clear();
  TestEngine t;
  TriggerSystem& triggers = t.engine.service<TriggerSystem>();
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-9, 9), y(-5, 5), size(0.1f, 1.5f), angle(0, 360),
      stretch(0.3f, 2.5f);
  std::vector<Collider2D*> shapes;
  for (int i = 0; i < 200; ++i) {
    const Vec2 at{x(random), i % 7 == 0 ? 0.0f : y(random)};  // a crowded row too
    const Vec2 scale{stretch(random), stretch(random)};
    const ShapeSpec s = i % 2 ? box(at, {size(random), size(random)}, angle(random), scale)
                              : circle(at, size(random) / 2, angle(random), scale);
    shapes.push_back(&shapeOf(place(t, "S" + std::to_string(i), s)));
  }
  t.frames(1);
  std::map<std::string, int> expected, found;
  std::size_t pairs = 0;
  for (std::size_t i = 0; i < shapes.size(); ++i)
    for (std::size_t j = i + 1; j < shapes.size(); ++j)
      if (shapes[i]->worldShape().overlaps(shapes[j]->worldShape())) {
        ++pairs;
        ++expected[shapes[i]->gameObject().name];
        ++expected[shapes[j]->gameObject().name];
      }
  for (const auto& line : journal) ++found[line.substr(0, line.find(' '))];
  EXPECT_GT(pairs, 20u);
  EXPECT_EQ(triggers.contactCount(), pairs);
  EXPECT_EQ(found, expected);
}

// Where two shapes share a point, the overlap test must say so: sample both shapes' common
// bounds and look for a point inside both.
TEST(Trigger, OverlapTestNeverMissesASharedPoint) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> unit(-1, 1), positive(0.2f, 1.5f);
  auto randomShape = [&] {
    const auto kind = random() % 2 ? WorldShape::Kind::Box : WorldShape::Kind::Ellipse;
    const Vec2 axisX{positive(random) * unit(random), positive(random) * unit(random)};
    const Vec2 axisY{positive(random) * unit(random), positive(random) * unit(random)};
    return WorldShape(kind, {unit(random) * 2, unit(random) * 2}, axisX, axisY);
  };
  int sharedFound = 0, apartFound = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const WorldShape a = randomShape(), b = randomShape();
    if (a.degenerate() || b.degenerate()) continue;
    const WorldBounds ba = a.bounds(), bb = b.bounds();
    const Vec2 lo{std::max(ba.min.x, bb.min.x), std::max(ba.min.y, bb.min.y)};
    const Vec2 hi{std::min(ba.max.x, bb.max.x), std::min(ba.max.y, bb.max.y)};
    bool shared = false;
    for (int i = 0; i <= 60 && !shared && lo.x <= hi.x && lo.y <= hi.y; ++i)
      for (int j = 0; j <= 60 && !shared; ++j) {
        const Vec2 p{lo.x + (hi.x - lo.x) * i / 60, lo.y + (hi.y - lo.y) * j / 60};
        shared = a.contains(p) && b.contains(p);
      }
    EXPECT_EQ(a.overlaps(b), b.overlaps(a)) << "trial " << trial;
    if (shared) {
      ++sharedFound;
      EXPECT_TRUE(a.overlaps(b)) << "trial " << trial;
    } else if (!a.overlaps(b)) {
      ++apartFound;
    }
  }
  EXPECT_GT(sharedFound, 50);
  EXPECT_GT(apartFound, 50);
}

}  // namespace
}  // namespace fz
