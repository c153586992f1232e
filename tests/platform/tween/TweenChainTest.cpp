#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/nodes/SpriteRenderer.h"
#include "platform/tween/Chain.h"
#include "platform/tween/Tweens.h"
#include "support/TestScene.h"

namespace fz {
namespace {

struct Handler : Component {};

class TweenChainTest : public testing::Test {
 public:  // the stoppers below reach in
  TestEngine t;
  GameObject& target = t.make("Bottle");
  Handler& handler = target.addComponent<Handler>();
  GameObject& item = t.make("Baking soda");
  SpriteRenderer& layer = t.make("Soda layer").addComponent<SpriteRenderer>();
  std::vector<std::string> steps;

  double now() const { return t.engine.time().time; }
  Vec3 angles() const { return item.transform().localEulerAngles(); }
};

TEST_F(TweenChainTest, LinksRunInOrderEachWhenThePreviousTweenEnds) {
  double bAt = 0, cAt = 0, dAt = 0;
  chain(handler)
      .link([&] { steps.push_back("a"); }, localMove(item, {-105, 154, 0}, 0.5f))
      .link(
          [&] {
            steps.push_back("b");
            bAt = now();
            EXPECT_EQ(item.transform().localPosition(), (Vec3{-105, 154, 0}));
            fade(layer, 0, 2).play();  // alongside: nothing waits for it
          },
          localRotate(item, {0, 0, -65}, 0.5f))
      .link(
          [&] {
            steps.push_back("c");
            cAt = now();
            EXPECT_EQ(angles().z, -65);
          },
          scale(item, 2, 0.5f).delay(0.25f).onComplete([&] { steps.push_back("c done"); }))
      .link([&] {
        steps.push_back("d");
        dAt = now();
        EXPECT_EQ(item.transform().localScale(), (Vec3{2, 2, 2}));
        EXPECT_GT(layer.color.a, 0);
      })
      .run();
  EXPECT_EQ(steps, std::vector<std::string>{"a"});  // the first link runs at once
  t.advance(3);
  EXPECT_EQ(steps, (std::vector<std::string>{"a", "b", "c", "c done", "d"}));
  EXPECT_NEAR(bAt, 0.5, 0.02);
  EXPECT_NEAR(cAt, 1.0, 0.04);
  EXPECT_NEAR(dAt, 1.75, 0.06);
}

// Whatever cuts a chain short, its later links never run.
struct Stopper {
  const char* name;
  std::function<void(TweenChainTest& test)> stop;
  std::vector<std::string> ran;
  friend void PrintTo(const Stopper& s, std::ostream* os) { *os << s.name; }
};

class TweenChainStopTest : public TweenChainTest, public testing::WithParamInterface<Stopper> {};

TEST_P(TweenChainStopTest, StopsWithoutRunningItsRemainingLinks) {
  GameObject& next = t.make("Glue gun");
  chain(handler)
      .link([&] { steps.push_back("a"); }, localMoveX(item, 1, 0.5f))
      .link([&] { steps.push_back("b"); }, localMoveX(next, 1, 0.5f))
      .link([&] { steps.push_back("c"); })
      .atEnd([&] { steps.push_back("end"); })
      .run();
  t.advance(0.25);
  GetParam().stop(*this);
  t.advance(2);
  EXPECT_EQ(steps, GetParam().ran);
}

const std::vector<std::string> kOnlyA = {"a"};

INSTANTIATE_TEST_SUITE_P(
    Reasons, TweenChainStopTest,
    testing::Values(
        Stopper{"TargetDestroyed", [](TweenChainTest& s) { s.t.engine.destroy(s.item); }, kOnlyA},
        Stopper{"TargetKilled", [](TweenChainTest& s) { killTweens(s.item); }, kOnlyA},
        Stopper{"OwnerDestroyed", [](TweenChainTest& s) { s.t.engine.destroy(s.handler); }, kOnlyA},
        Stopper{"OwnerObjectDestroyed", [](TweenChainTest& s) { s.t.engine.destroy(s.target); },
                kOnlyA},
        Stopper{"SceneUnloaded", [](TweenChainTest& s) { s.t.engine.loadScene(1); }, kOnlyA},
        Stopper{"NextTargetGone",
                // link b's actions run, its tween finds no target
                [](TweenChainTest& s) { s.t.engine.destroy(*s.t.engine.find("Glue gun")); },
                {"a", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A cut, unlike a kill, lets the chain go on at once, with its object where the cut left it.
TEST_F(TweenChainTest, ACutTweenLetsTheChainGoOnAtOnce) {
  chain(handler)
      .link([&] { steps.push_back("a"); },
            localMoveX(item, 1, 0.5f).onComplete([&] { steps.push_back("a done"); }))
      .link([&] { steps.push_back("b"); })
      .run();
  t.advance(0.25);
  const float cutAt = item.transform().localPosition().x;
  ASSERT_GT(cutAt, 0);
  ASSERT_LT(cutAt, 1);
  cutTweens(item);
  EXPECT_EQ(steps, (std::vector<std::string>{"a", "a done", "b"}));
  t.advance(1);
  EXPECT_EQ(item.transform().localPosition().x, cutAt);
  EXPECT_EQ(steps.size(), 3u);
}

// A tween alongside a link starts with it and is not waited for; a shared piece joins with
// then(); atEnd runs once, after the last link.
TEST_F(TweenChainTest, AlongsideTweensStartWithTheirLinkAndAtEndFollowsTheLastLink) {
  double endAt = -1;
  auto pour = [this](Chain c) {
    return std::move(c).link([this] { steps.push_back("pour"); }, localMoveX(item, 2, 0.5f));
  };
  chain(handler)
      .link([&] { steps.push_back("a"); }, localMoveX(item, 1, 0.5f))
      .along(fade(layer, 0, 2.0f))
      .then(pour)
      .atEnd([&] {
        steps.push_back("end");
        endAt = now();
      })
      .run();
  t.advance(0.25);
  EXPECT_LT(layer.color.a, 1);  // fading from the first frame
  t.advance(1.0);
  EXPECT_EQ(steps, (std::vector<std::string>{"a", "pour", "end"}));
  EXPECT_NEAR(endAt, 1.0, 0.04);  // the two moves, not the 2 s fade
  EXPECT_GT(layer.color.a, 0);
  t.advance(1.0);
  EXPECT_EQ(layer.color.a, 0);
  EXPECT_EQ(steps.size(), 3u);
}

TEST_F(TweenChainTest, TwoChainsOfDifferentItemsRunApart) {
  GameObject& other = t.make("Vinegar");
  for (GameObject* it : {&item, &other})
    chain(handler)
        .link(localMoveX(*it, 1, it == &item ? 0.5f : 1.0f))
        .link([&, it] { steps.push_back(it->name); })
        .run();
  killTweens(other);  // the second chain stops; the first goes on
  t.advance(1.5);
  EXPECT_EQ(steps, std::vector<std::string>{"Baking soda"});
}

}  // namespace
}  // namespace fz
