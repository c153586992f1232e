#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "flow/LoadingScene.h"
#include "flow/SceneIndex.h"
#include "interaction/Drag.h"
#include "minigame/MiniGame1.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Collider2D.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/systems/Camera.h"
#include "support/GameHarness.h"
#include "support/ShippedScenes.h"

namespace {

using fizzy::Drag;
using testing_support::GameHarness;

constexpr double kSlideInSeconds = 3.0;
constexpr double kSettle = 0.3;
constexpr double kFlightBack = 0.7;  // a wrong item's 0.5 s flight home, and a few frames

// Each picture and its shadow, in the order a child might play them.
struct Pair {
  const char* item;
  const char* slot;
};
constexpr Pair kPairs[] = {{"Bottle", "Bottle slot"},
                           {"Lemon", "Lemon slot"},
                           {"Drill", "Drill slot"},
                           {"Volcano", "Volcano slot"},
                           {"Jug", "Jug slot"}};

const std::string kPlay = "sound play \"play\"";

class MatchingGame : public ::testing::Test {
 protected:
  GameHarness game{shipped::kAfterWalkingWater};

  fz::GameObject& object(const std::string& name) {
    fz::GameObject* found = game.find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  bool active(const std::string& name) { return object(name).activeInHierarchy(); }
  bool shapeOn(const std::string& name) {
    return object(name).getComponent<fz::Collider2D>()->enabled();
  }
  bool pictureShown(const std::string& slot) {
    fz::Transform* picture = object(slot).transform().child(0);
    return picture && picture->gameObject().getComponent<fz::Image>()->enabled();
  }
  // The count the slots share: on the first Drag of the scene, as the slots find it at the
  // start (its item may be hidden later).
  void SetUp() override { shared_ = game.engine.findObjectOfType<Drag>(); }
  Drag& counter() { return *shared_.get(); }
  int plays() const { return game.timesTraced(kPlay); }

  fz::Handle<Drag> shared_;

  // A finger down (and, with `up`, up again) on a world point, whatever is there.
  void pointAt(fz::Vec3 world, bool up) {
    fz::InputState& input = game.engine.input();
    input.pointerScreen = game.engine.service<fz::Camera>().worldToScreen(world.xy());
    input.pointerDown = input.pointerPressedThisFrame = true;
    game.frames(1);
    if (!up) return;
    input.pointerDown = false;
    input.pointerReleasedThisFrame = true;
    game.frames(1);
  }

  void slideIn() { game.advance(kSlideInSeconds + kSettle); }
  void drag(const std::string& item, const std::string& slot) {
    ASSERT_TRUE(game.drag(item, slot)) << game.error();
    game.advance(kFlightBack);
  }
};

// ---- the whole game, as a child plays it ---------------------------------------------------

TEST_F(MatchingGame, FiveMatchesShowNextAndNextGoesBackToTheCarousel) {
  EXPECT_TRUE(active("Panel"));
  EXPECT_FALSE(active("next"));
  slideIn();
  EXPECT_FLOAT_EQ(object("Shelf").transform().position().x, 1);
  EXPECT_FALSE(active("Panel"));
  for (const Pair& p : kPairs) EXPECT_TRUE(shapeOn(p.item)) << p.item;

  int matches = 0;
  for (const Pair& p : kPairs) {
    SCOPED_TRACE(p.item);
    const int clicks = game.timesTraced("sound play \"Clicked\"");
    EXPECT_FALSE(pictureShown(p.slot));
    drag(p.item, p.slot);
    ++matches;
    EXPECT_TRUE(game.traced(std::string("log info \"check : ") + p.item + "\""));
    EXPECT_FALSE(active(p.item));
    EXPECT_FALSE(shapeOn(p.item));
    EXPECT_TRUE(pictureShown(p.slot));
    EXPECT_EQ(counter().MatchCounter, matches);
    EXPECT_EQ(game.timesTraced("sound play \"Clicked\""), clicks + 1);
    // The slot's fireworks, and the boom of the effect player where the picture landed.
    fz::GameObject& slot = object(p.slot);
    EXPECT_TRUE(
        slot.transform().child(1)->gameObject().getComponent<fz::ParticleSystem>()->isPlaying());
    const fz::Vec3 boom = object("Hit boom").transform().position();
    EXPECT_LT(std::abs(boom.x - slot.transform().position().x), 3.0f);
    EXPECT_EQ(active("next"), matches == 5);
  }
  EXPECT_EQ(plays(), 1);
  EXPECT_TRUE(game.traced("log info \"yoo\""));
  // The next button's own animation brings the celebration clip and the big fireworks.
  EXPECT_TRUE(object("Complete").getComponent<fz::ParticleSystem>()->isPlaying());
  const auto clips = game.eventsStartingWith("clip play");
  ASSERT_FALSE(clips.empty());
  EXPECT_TRUE(clips.back() == "clip play \"celebration.ogg\"" ||
              clips.back() == "clip play \"hooray.ogg\"")
      << clips.back();

  game.clearTrace();
  ASSERT_TRUE(game.click("next")) << game.error();
  EXPECT_TRUE(game.traced("sound play \"Clicked\""));
  EXPECT_TRUE(game.traced("clip play \"pop.wav\""));  // Click_s
  EXPECT_EQ(fizzy::LoadingScene::sceneInd, fizzy::scenes::kSelection);
  ASSERT_TRUE(game.waitForScene(fizzy::scenes::kLoading));
  EXPECT_TRUE(game.waitForScene(fizzy::scenes::kSelection));
}

// ---- contacts that must not match, and the count ------------------------------------------

struct Contact {
  const char* item;
  const char* slot;
  bool matches;
  int countAfter;
  int playsAfter;  // times "play" has sounded since the start
};

// Every slot an item passes over checks it (and, once the count is five, plays "play"): the
// drags of the table go straight to their slots past no other.
struct CountCase {
  const char* name;
  int startCount;  // the shared count as the scene sets it
  int jugMatcher;  // 0: the jug keeps its own code
  std::vector<Contact> contacts;
};

void PrintTo(const CountCase& c, std::ostream* os) {
  *os << c.name;
}

class MatchingCount : public MatchingGame, public ::testing::WithParamInterface<CountCase> {};

TEST_P(MatchingCount, EachContactCountsAndPlaysAsTheTableSays) {
  const CountCase& c = GetParam();
  counter().MatchCounter = c.startCount;
  if (c.jugMatcher) object("Jug").getComponent<Drag>()->Matcher = c.jugMatcher;
  slideIn();
  for (const Contact& contact : c.contacts) {
    SCOPED_TRACE(std::string(contact.item) + " on " + contact.slot);
    const fz::Vec3 home = object(contact.item).transform().position();
    drag(contact.item, contact.slot);
    EXPECT_TRUE(game.traced(std::string("log info \"check : ") + contact.item + "\""));
    EXPECT_EQ(active(contact.item), !contact.matches);
    if (!contact.matches) {  // back on the shelf, usable again
      const fz::Vec3 now = object(contact.item).transform().position();
      EXPECT_NEAR(now.x, home.x, 1e-3f);
      EXPECT_NEAR(now.y, home.y, 1e-3f);
      EXPECT_TRUE(shapeOn(contact.item));
    }
    EXPECT_EQ(counter().MatchCounter, contact.countAfter);
    EXPECT_EQ(plays(), contact.playsAfter);
    EXPECT_EQ(active("next"), contact.playsAfter > 0);  // once shown, nothing hides it
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MatchingCount,
    ::testing::Values(
        CountCase{"a wrong item goes back and counts nothing",
                  0,
                  0,
                  {{"Drill", "Bottle slot", false, 0, 0}, {"Lemon", "Volcano slot", false, 0, 0}}},
        CountCase{"at five every contact plays again; at six none does",
                  4,
                  0,
                  {{"Bottle", "Bottle slot", true, 5, 1},
                   {"Lemon", "Bottle slot", false, 5, 2},
                   {"Drill", "Drill slot", true, 6, 2},
                   {"Jug", "Volcano slot", false, 6, 2}}},
        CountCase{"two items with one code both match its slot",
                  0,
                  1,
                  {{"Bottle", "Bottle slot", true, 1, 0}, {"Jug", "Bottle slot", true, 2, 0}}}),
    [](const auto& info) {
      std::string name;
      for (char ch : std::string(info.param.name)) name += std::isalnum(ch) ? ch : '_';
      return name;
    });

// ---- the slide-in -------------------------------------------------------------------------

// Held on its own shadow from the first second, the bottle matches only once the shelf has
// arrived: until then every item's shape is off, so it can be neither pressed nor matched.
TEST_F(MatchingGame, NothingMatchesOrCanBePickedUpWhileTheShelfSlidesIn) {
  game.advance(1.0);
  const fz::Vec3 slot = object("Bottle slot").transform().position();
  pointAt(object("Lemon").transform().position(), false);
  EXPECT_FALSE(object("Lemon").getComponent<Drag>()->isColide);
  ASSERT_TRUE(game.run("release")) << game.error();

  double t = 1.0;
  for (; t < kSlideInSeconds - 0.05; t += 1.0 / 60) {
    object("Bottle").transform().setPosition(slot);
    game.frames(1);
  }
  EXPECT_FALSE(game.traced("log info \"check : Bottle\""));
  EXPECT_TRUE(active("Panel"));
  EXPECT_EQ(counter().MatchCounter, 0);
  for (; t < kSlideInSeconds + kSettle; t += 1.0 / 60) {
    if (active("Bottle")) object("Bottle").transform().setPosition(slot);
    game.frames(1);
  }
  EXPECT_FALSE(active("Panel"));
  EXPECT_FALSE(active("Bottle"));
  EXPECT_EQ(counter().MatchCounter, 1);
}

// ---- leaving ------------------------------------------------------------------------------

// Home leaves at any moment, also in the middle of the slide-in.
TEST_F(MatchingGame, HomeGoesBackToTheCarouselAtAnyTime) {
  game.advance(1.0);
  ASSERT_TRUE(game.click("Home")) << game.error();
  EXPECT_TRUE(game.traced("sound play \"Clicked\""));
  EXPECT_TRUE(game.traced("clip play \"pop.wav\""));
  ASSERT_TRUE(game.waitForScene(fizzy::scenes::kLoading));
  EXPECT_TRUE(game.waitForScene(fizzy::scenes::kSelection));
}

// Presses and drags anywhere, at any moment, never stop the game from being won.
TEST_F(MatchingGame, TapsAndStrayDragsNeverStopTheGame) {
  const std::vector<std::string> everything = {"Bottle slot", "Lemon slot", "Drill slot",
                                               "Title",       "Panel",      "Board"};
  game.advance(1.0);
  for (const std::string& name : everything) pointAt(object(name).transform().position(), true);
  slideIn();
  drag("Jug", "Bottle slot");
  ASSERT_TRUE(game.click("Jug")) << game.error();  // a tap on an item is a drag to nowhere
  game.advance(kFlightBack);
  for (const Pair& p : kPairs) drag(p.item, p.slot);
  EXPECT_TRUE(active("next"));
  EXPECT_EQ(counter().MatchCounter, 5);
}

}  // namespace
