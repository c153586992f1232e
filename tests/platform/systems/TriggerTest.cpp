#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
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
    o.addComponent<BoxCollider2D>().setSize(s.size);
  else
    o.addComponent<CircleCollider2D>().setRadius(s.size.x);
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
                  }},
        // The shapes are listed once and the list kept while the hierarchy stays as it was:
        // each change to the hierarchy below must be seen, and none may restart a contact.
        EnterCase{"ContactGoesOnWhileOtherObjectsComeAndGo", box({0, 0}), box({0.5f, 0}), 1,
                  nullptr,
                  [](TestEngine& t, GameObject&, GameObject&) {
                    GameObject& other = place(t, "Other", box({9, 0}));
                    t.frames(1);
                    other.setActive(false);
                    t.frames(1);
                    t.engine.destroy(other);
                  }},
        EnterCase{"ContactGoesOnWhenTheShapesSwapPlacesInTheHierarchy", box({0, 0}),
                  box({0.5f, 0}), 1, nullptr,
                  [](TestEngine& t, GameObject& a, GameObject& b) {
                    b.transform().setAsFirstSibling();
                    t.frames(1);
                    a.transform().setParent(&b.transform());
                  }},
        EnterCase{"ShapeAddedWhileOverlapping", box({0, 0}), box({0.5f, 0}), 1,
                  [](GameObject& a, GameObject&) { a.engine().destroy(shapeOf(a)); },
                  [](TestEngine&, GameObject& a, GameObject&) {
                    a.addComponent<BoxCollider2D>();
                  }},
        EnterCase{"MovedIntoContactByANewParent", box({0, 0}), box({3, 0}), 1, nullptr,
                  [](TestEngine& t, GameObject&, GameObject& b) {
                    GameObject& holder = t.make("Holder");
                    holder.transform().setLocalPosition({-2.5f, 0, 0});
                    b.transform().setParent(&holder.transform(), false);
                  }},
        // A shape's size and offset are copied when the shapes are listed: a change to them
        // must be seen although nothing else in the hierarchy moves.
        EnterCase{"BoxGrownIntoContact", box({0, 0}), box({3, 0}), 1, nullptr,
                  [](TestEngine&, GameObject&, GameObject& b) {
                    b.getComponent<BoxCollider2D>()->setSize({5, 1});
                  }},
        EnterCase{"CircleShrunkOutOfContactAndGrownBack", box({0, 0}), circle({1.2f, 0}, 1), 2,
                  nullptr,
                  [](TestEngine& t, GameObject&, GameObject& b) {
                    auto& shape = *b.getComponent<CircleCollider2D>();
                    shape.setRadius(0.25f);
                    t.frames(1);
                    shape.setRadius(1);
                  }},
        EnterCase{"ShapeOffsetIntoContact", box({0, 0}), box({3, 0}), 1, nullptr,
                  [](TestEngine&, GameObject&, GameObject& b) {
                    shapeOf(b).setOffset({-2.5f, 0});
                  }},
        EnterCase{"ShapeDestroyedWhileOverlapping", box({0, 0}), box({0.5f, 0}), 1, nullptr,
                  [](TestEngine& t, GameObject&, GameObject& b) {
                    t.engine.destroy(shapeOf(b));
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
  item.addComponent<CircleCollider2D>().setRadius(0.5f);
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

// ---- the grid's answer against testing every pair ---------------------------------------------

// A layout of named shapes ("S0", "S1", ...) in the current scene.
struct Layout {
  TestEngine& t;
  std::mt19937 random{7};
  int count = 0;

  float uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  }
  GameObject& add(const ShapeSpec& s, GameObject* parent = nullptr) {
    return place(t, "S" + std::to_string(count++), s, parent);
  }
  // A box or circle of a random size, turn and stretch.
  ShapeSpec anyShape(Vec2 at, float smallest, float largest) {
    const Vec2 scale{uniform(0.3f, 2.5f), uniform(0.3f, 2.5f)};
    return random() % 2 ? box(at, {uniform(smallest, largest), uniform(smallest, largest)},
                              uniform(0, 360), scale)
                        : circle(at, uniform(smallest, largest) / 2, uniform(0, 360), scale);
  }
  void scatter(int n, Vec2 low, Vec2 high, float smallest, float largest) {
    for (int i = 0; i < n; ++i)
      add(anyShape({uniform(low.x, high.x), uniform(low.y, high.y)}, smallest, largest));
  }
};

struct LayoutCase {
  const char* name;
  std::function<void(Layout&)> build;
  std::size_t fewestPairs;  // the layout is only a test if it has contacts
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
  *out << c.name;
}

class TriggerLayout : public testing::TestWithParam<LayoutCase> {};

// The pairs of enabled shapes of two active objects that overlap now, in hierarchy order.
std::vector<std::pair<std::string, std::string>> overlappingPairs(TestEngine& t) {
  std::vector<Collider2D*> shapes;
  t.scene().forEachObject(
      [&](GameObject& o) {
        for (Collider2D* c : o.getComponents<Collider2D>())
          if (c->isActiveAndEnabled()) shapes.push_back(c);
      },
      false);
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::size_t i = 0; i < shapes.size(); ++i)
    for (std::size_t j = i + 1; j < shapes.size(); ++j)
      if (&shapes[i]->gameObject() != &shapes[j]->gameObject() &&
          shapes[i]->worldShape().overlaps(shapes[j]->worldShape()))
        pairs.emplace_back(shapes[i]->gameObject().name, shapes[j]->gameObject().name);
  return pairs;
}

// Every pair of enabled shapes of two active objects, in hierarchy order, tested exactly: the
// enter events must be exactly these, in this order.
TEST_P(TriggerLayout, FindsTheSameContactsAsTestingEveryPair) {
  journal.clear();
  TestEngine t;
  TriggerSystem& triggers = t.engine.service<TriggerSystem>();
  Layout layout{t};
  GetParam().build(layout);
  t.frames(1);

  std::vector<std::string> expected;
  for (const auto& [a, b] : overlappingPairs(t)) {
    expected.push_back(a + " " + b);
    expected.push_back(b + " " + a);
  }
  EXPECT_GE(expected.size() / 2, GetParam().fewestPairs);
  EXPECT_EQ(triggers.contactCount(), expected.size() / 2);
  EXPECT_EQ(journal, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Trigger, TriggerLayout,
    testing::Values(
        LayoutCase{"ScatteredOverTheViewWithACrowdedRow",
                   [](Layout& l) {
                     for (int i = 0; i < 200; ++i) {
                       const Vec2 at{l.uniform(-9, 9), i % 7 == 0 ? 0.0f : l.uniform(-5, 5)};
                       l.add(l.anyShape(at, 0.1f, 1.5f));
                     }
                   },
                   20},
        // A backdrop-sized box, a wide turned ellipse, a long thin turned bar and a huge shape
        // half off to one side, among small ones.
        LayoutCase{"HugeShapesAmongSmallOnes",
                   [](Layout& l) {
                     l.scatter(75, {-9, -5}, {9, 5}, 0.1f, 1);
                     l.add(box({0, 0}, {40, 30}));
                     l.add(circle({1, 0.5f}, 8, 20, {2, 1}));
                     l.scatter(75, {-9, -5}, {9, 5}, 0.1f, 1);
                     l.add(box({1, 1}, {60, 0.1f}, 30));
                     l.add(box({30, 0}, {45, 4}, 5));
                   },
                   150},
        LayoutCase{"MostlyHugeShapes",
                   [](Layout& l) {
                     l.scatter(40, {-10, -10}, {10, 10}, 10, 30);
                     l.scatter(40, {-10, -10}, {10, 10}, 0.2f, 1);
                   },
                   500},
        // Unit boxes edge to edge and circles rim to rim: the bounds' edges fall on the grid's
        // cell borders, which are every other unit from the lowest edge.
        LayoutCase{"BoundsOnCellBorders",
                   [](Layout& l) {
                     for (int x = 0; x < 15; ++x)
                       for (int y = 0; y < 8; ++y)
                         l.add(box({static_cast<float>(x), static_cast<float>(y)}));
                     for (int x = 0; x < 8; ++x)
                       for (int y = 0; y < 4; ++y)
                         l.add(circle({2.0f * x + 0.5f, 2.0f * y + 0.5f}, 1));
                   },
                   100},
        LayoutCase{"ManyShapesInOneSpot",
                   [](Layout& l) {
                     for (int i = 0; i < 80; ++i) l.add(l.anyShape({0.5f, 0.5f}, 0.05f, 2));
                     l.scatter(40, {-9, -5}, {9, 5}, 0.1f, 1);
                   },
                   3000},
        // Three shapes on each object, overlapping one another and their neighbours' shapes.
        LayoutCase{
            "ShapesOfOneObjectNeverPair",
            [](Layout& l) {
              for (int i = 0; i < 60; ++i) {
                GameObject& o = l.add(l.anyShape({l.uniform(-5, 5), l.uniform(-3, 3)}, 0.3f, 1));
                auto& second = o.addComponent<CircleCollider2D>();
                second.setRadius(0.4f);
                second.setOffset({0.2f, 0});
                auto& third = o.addComponent<BoxCollider2D>();
                third.setSize({0.5f, 1.5f});
                third.setOffset({-0.1f, 0.3f});
              }
            },
            100},
        LayoutCase{"AllInOneLongRow",
                   [](Layout& l) {
                     for (int i = 0; i < 150; ++i) l.add(box({i * 1.2f + l.uniform(0, 1), 0}));
                   },
                   20},
        LayoutCase{"GroupsFarApart",
                   [](Layout& l) {
                     l.scatter(50, {-10003, -3}, {-9997, 3}, 0.2f, 1.5f);
                     l.scatter(50, {-3, -3}, {3, 3}, 0.2f, 1.5f);
                     l.scatter(50, {9997, 4997}, {10003, 5003}, 0.2f, 1.5f);
                   },
                   60},
        LayoutCase{"TinyShapesFarApartButTouchingInPairs",
                   [](Layout& l) {
                     for (int i = 0; i < 100; ++i) {
                       const Vec2 at{l.uniform(-500, 500), l.uniform(-500, 500)};
                       l.add(box(at, {0.002f, 0.002f}));
                       if (i % 2) l.add(box({at.x + 0.0015f, at.y}, {0.002f, 0.002f}));
                     }
                   },
                   50},
        // Shapes under turned and stretched parents that have shapes of their own; an inactive
        // parent's children and a switched-off shape are left out.
        LayoutCase{"ChildrenOfTurnedAndStretchedParents",
                   [](Layout& l) {
                     for (int p = 0; p < 20; ++p) {
                       GameObject& parent =
                           l.add(box({l.uniform(-8, 8), l.uniform(-4, 4)}, {1, 1},
                                     l.uniform(0, 360), {l.uniform(0.5f, 2), l.uniform(0.5f, 2)}));
                       for (int c = 0; c < 5; ++c) {
                         GameObject& child = l.add(
                             l.anyShape({l.uniform(-2, 2), l.uniform(-2, 2)}, 0.2f, 1), &parent);
                         if (c == 2) l.add(l.anyShape({0.3f, 0}, 0.2f, 1), &child);
                       }
                       if (p % 7 == 3) parent.setActive(false);
                       if (p % 5 == 1) shapeOf(parent).setEnabled(false);
                     }
                   },
                   50},
        LayoutCase{"TwoShapes",
                   [](Layout& l) {
                     l.add(box({0, 0}));
                     l.add(circle({0.8f, 0.3f}, 0.5f));
                   },
                   1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- contacts over many frames ------------------------------------------------------------------

// Shapes that wander while objects come, go, hide, show, switch their shapes off and on and
// change places in the hierarchy: each frame's enter events must be exactly the pairs that
// overlap now and did not in the last round, in hierarchy order (a shape switched off stays off
// for a round, so its contacts end in between).
TEST(Trigger, ContactsFollowTheShapesThroughMovesAndHierarchyChanges) {
  journal.clear();
  TestEngine t;
  t.engine.service<TriggerSystem>();
  Layout layout{t};
  std::vector<Handle<GameObject>> objects;
  const auto anyObject = [&]() -> GameObject* {
    std::vector<GameObject*> alive;
    for (const auto& o : objects)
      if (o) alive.push_back(o.get());
    return alive.empty() ? nullptr : alive[layout.random() % alive.size()];
  };
  const auto addShape = [&] {
    GameObject* parent = layout.random() % 3 == 0 ? anyObject() : nullptr;
    const Vec2 at{layout.uniform(-4, 4), layout.uniform(-3, 3)};
    objects.emplace_back(&layout.add(layout.anyShape(at, 0.3f, 1.2f), parent));
  };
  for (int i = 0; i < 60; ++i) addShape();
  const auto chance = [&](int percent) {
    return static_cast<int>(layout.random() % 100) < percent;
  };
  std::set<std::pair<std::string, std::string>> lastRound;  // by name, the smaller first
  int enters = 0;
  for (int frame = 0; frame < 150; ++frame) {
    if (!anyObject()) addShape();
    for (int i = 0; i < 8; ++i) {
      const Vec3 at = anyObject()->transform().localPosition();
      anyObject()->transform().setLocalPosition(
          {at.x + layout.uniform(-0.3f, 0.3f), at.y + layout.uniform(-0.3f, 0.3f), 0});
    }
    if (chance(15)) addShape();
    if (chance(10)) t.engine.destroy(*anyObject());
    if (chance(15)) {
      GameObject& o = *anyObject();
      o.setActive(!o.activeSelf());
    }
    if (chance(10)) shapeOf(*anyObject()).setEnabled(chance(50));
    if (chance(15)) anyObject()->transform().setSiblingIndex(static_cast<int>(layout.random() % 5));
    if (chance(10))
      anyObject()->transform().setParent(chance(30) ? nullptr : &anyObject()->transform());
    journal.clear();
    t.frames(1);
    std::vector<std::string> expected;
    std::set<std::pair<std::string, std::string>> now;
    for (const auto& [a, b] : overlappingPairs(t)) {
      const auto key = std::minmax(a, b);
      now.emplace(key.first, key.second);
      if (lastRound.count({key.first, key.second})) continue;
      expected.push_back(a + " " + b);
      expected.push_back(b + " " + a);
    }
    ASSERT_EQ(journal, expected) << "frame " << frame;
    enters += static_cast<int>(expected.size() / 2);
    lastRound = std::move(now);
  }
  EXPECT_GT(enters, 100) << "the layout is only a test if contacts begin often";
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
