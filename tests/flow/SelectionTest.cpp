#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "flow/LoadingScene.h"
#include "flow/LockBadge.h"
#include "interaction/ExperimentManager.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Button.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/rating/RatingPrompt.h"
#include "platform/store/KeyValueStore.h"
#include "support/GameHarness.h"

namespace {

using testing_support::GameHarness;

struct Card {
  const char* panel;
  const char* play;
  int scene;
};
// Carousel order, which is also the unlock order.
constexpr std::array<Card, 6> kCards = {{{"Balloon panel", "Play Balloon", 3},
                                         {"Rainbow panel", "Play Rainbow", 5},
                                         {"Lemon battery panel", "Play Lemon Battery", 4},
                                         {"RC boat panel", "Play RC Boat", 6},
                                         {"Volcano panel", "Play Volcano", 8},
                                         {"Walking water panel", "Play Walking Water", 7}}};

// Scene 2 on a store holding `progress` (nothing stored when negative), with panel 0 in view.
class Carousel {
 public:
  // Panel 0 rises into view in 1 s.
  explicit Carousel(int progress = -1, double settle = 1.1) {
    if (progress >= 0) game.engine.prefs().setInt("UnlockScene", progress);
    game.advance(settle);
  }

  GameHarness game{2};

  fz::Vec3 panelAt(size_t card) const {
    return game.find(kCards[card].panel)->transform().position();
  }
  bool inView(size_t card) const {
    const fz::Vec3 p = panelAt(card);
    return std::abs(p.x) < 1e-3f && std::abs(p.y) < 1e-3f;
  }
  bool usable(const std::string& button) const {
    return game.component<fz::Button>(button)->interactable;
  }
  // One arrow press and the whole slide after it.
  void slide(const std::string& arrow) {
    ASSERT_TRUE(game.click(arrow)) << game.error();
    game.advance(0.6);
  }
  size_t slideSounds() const { return game.eventsStartingWith("sound play \"selection\"").size(); }
};

TEST(Selection, PanelZeroRisesIntoViewAndThenOnlyNextIsUsable) {
  Carousel c(-1, 0.5);
  EXPECT_LT(c.panelAt(0).y, -1.0f);
  ASSERT_TRUE(c.game.tapAt("next"));  // no slide while panel 0 is on its way in
  c.game.advance(0.7);
  EXPECT_EQ(c.slideSounds(), 0u);
  EXPECT_TRUE(c.inView(0));
  for (size_t i = 1; i < kCards.size(); ++i) {
    SCOPED_TRACE(kCards[i].panel);
    EXPECT_NEAR(c.panelAt(i).x, 15.0f, 1e-3f);
  }
  EXPECT_TRUE(c.usable("next"));
  EXPECT_FALSE(c.usable("previous"));
}

// The arrows at either end are out of use in this scene; a scene that left one usable would
// still see nothing move and hear nothing, only the counter in the log.
struct EndCase {
  const char* arrow;
  int slidesFirst;
  const char* logged;
};
class SelectionAtAnEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(SelectionAtAnEnd, TheArrowPastTheEndOnlyLogsTheCounter) {
  const EndCase& e = GetParam();
  Carousel c;
  for (int i = 0; i < e.slidesFirst; ++i) c.slide("next");
  const size_t inView = static_cast<size_t>(e.slidesFirst);
  c.game.component<fz::Button>(e.arrow)->interactable = true;
  c.game.clearTrace();
  c.slide(e.arrow);
  EXPECT_TRUE(c.game.traced(std::string("log info \"") + e.logged + "\""));
  EXPECT_EQ(c.slideSounds(), 0u);
  EXPECT_TRUE(c.inView(inView));
  for (size_t i = 0; i < kCards.size(); ++i) {
    if (i == inView) continue;
    EXPECT_NEAR(std::abs(c.panelAt(i).x), 15.0f, 1e-3f) << kCards[i].panel;
  }
}

INSTANTIATE_TEST_SUITE_P(BothEnds, SelectionAtAnEnd,
                         ::testing::Values(EndCase{"previous", 0, "0"}, EndCase{"next", 5, "5"}));

TEST(Selection, SlidesToTheLastPanelAndBackWithTheArrowsFollowingTheEnds) {
  Carousel c;
  for (size_t to = 1; to < kCards.size(); ++to) {
    SCOPED_TRACE(kCards[to].panel);
    c.slide("next");
    EXPECT_TRUE(c.inView(to));
    EXPECT_NEAR(c.panelAt(to - 1).x, -15.0f, 1e-3f);  // left to the left, waits there
    EXPECT_TRUE(c.game.traced("log info \"" + std::to_string(to) + "\""));
  }
  EXPECT_EQ(c.slideSounds(), 5u);
  EXPECT_FALSE(c.usable("next"));
  EXPECT_TRUE(c.usable("previous"));

  c.slide("previous");
  EXPECT_TRUE(c.inView(4));
  EXPECT_NEAR(c.panelAt(5).x, 15.0f, 1e-3f);
  EXPECT_TRUE(c.usable("next"));
  EXPECT_TRUE(c.usable("previous"));

  for (int i = 0; i < 4; ++i) c.slide("previous");
  EXPECT_TRUE(c.inView(0));
  for (size_t i = 1; i < kCards.size(); ++i) EXPECT_NEAR(c.panelAt(i).x, 15.0f, 1e-3f);
  EXPECT_FALSE(c.usable("previous"));
  EXPECT_TRUE(c.usable("next"));
}

TEST(Selection, TheArrowsTakeNoPressWhileASlideRuns) {
  Carousel c;
  ASSERT_TRUE(c.game.click("next"));
  EXPECT_FALSE(c.usable("next"));
  EXPECT_FALSE(c.usable("previous"));
  ASSERT_TRUE(c.game.tapAt("next"));
  ASSERT_TRUE(c.game.tapAt("previous"));
  c.game.advance(0.3);
  EXPECT_FALSE(c.usable("next"));
  EXPECT_FALSE(c.usable("previous"));
  c.game.advance(0.3);
  EXPECT_EQ(c.slideSounds(), 1u);
  EXPECT_TRUE(c.inView(1));
  EXPECT_NEAR(c.panelAt(0).x, -15.0f, 1e-3f);
  EXPECT_NEAR(c.panelAt(2).x, 15.0f, 1e-3f);
  EXPECT_TRUE(c.usable("next"));
  EXPECT_TRUE(c.usable("previous"));
}

// A child taps an arrow twice: the second tap lands while the open card it brings slides under
// the greyed arrow, and must not go through to the card.
struct DoubleTap {
  const char* arrow;
  int slidesFirst;  // to have somewhere to come back from
};

class SelectionDoubleTap : public ::testing::TestWithParam<DoubleTap> {};

TEST_P(SelectionDoubleTap, ASecondTapDuringTheSlideNeverStartsAnExperiment) {
  const DoubleTap& t = GetParam();
  for (double between : {0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.45}) {
    SCOPED_TRACE("second tap " + std::to_string(between) + " s after the first");
    Carousel c(5);
    for (int i = 0; i < t.slidesFirst; ++i) c.slide("next");
    c.game.clearTrace();
    ASSERT_TRUE(c.game.tapAt(t.arrow)) << c.game.error();
    c.game.advance(between);
    ASSERT_TRUE(c.game.tapAt(t.arrow)) << c.game.error();
    c.game.advance(1.0);
    EXPECT_EQ(c.game.scene(), 2);
    EXPECT_FALSE(c.game.traced("sound play \"Clicked\""));
    EXPECT_TRUE(c.game.eventsStartingWith("scene load").empty());
    EXPECT_EQ(c.slideSounds(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(BothArrows, SelectionDoubleTap,
                         ::testing::Values(DoubleTap{"next", 0}, DoubleTap{"previous", 1}),
                         [](const auto& info) { return std::string(info.param.arrow); });

class SelectionCard : public ::testing::TestWithParam<size_t> {};

TEST_P(SelectionCard, ItsButtonClicksAndTheLoadingSceneOpensItsExperimentAfterFourSeconds) {
  const size_t card = GetParam();
  Carousel c(5);
  for (size_t i = 0; i < card; ++i) c.slide("next");
  c.game.clearTrace();
  ASSERT_TRUE(c.game.click(kCards[card].play)) << c.game.error();
  EXPECT_TRUE(c.game.traced("sound play \"Clicked\""));
  EXPECT_FALSE(c.game.traced("sound play \"locked\"")) << "an open card plays, no padlock";
  EXPECT_EQ(c.game.scene(), 1);
  EXPECT_EQ(fizzy::LoadingScene::sceneInd, kCards[card].scene);
  const double clicked = c.game.engine.time().time;
  ASSERT_TRUE(c.game.waitForScene(kCards[card].scene));
  // Game time: the interstitial half-way stands the game still while it shows.
  EXPECT_GE(c.game.engine.time().time - clicked, 4.0 - 1e-3);
}

INSTANTIATE_TEST_SUITE_P(EveryExperiment, SelectionCard, ::testing::Range<size_t>(0, 6));

// A locked card answers a tap anywhere on it without words: its padlock shakes with the "locked"
// sound and settles back, and nothing else happens: no click, no loading.
struct LockedTap {
  const char* what;
  int progress;
  size_t card;
  const char* tapped;
};

void PrintTo(const LockedTap& t, std::ostream* out) {
  *out << t.what;
}

class SelectionLockedCard : public ::testing::TestWithParam<LockedTap> {};

TEST_P(SelectionLockedCard, ATapShakesItsPadlockWithASoundAndStartsNothing) {
  const LockedTap& t = GetParam();
  Carousel c(t.progress);
  for (size_t i = 0; i < t.card; ++i) c.slide("next");
  const std::string panel = kCards[t.card].panel;
  const auto* badge = c.game.component<fizzy::LockBadge>(kCards[t.card].play);
  fz::GameObject* padlock = c.game.find(panel + "/Padlock");
  ASSERT_TRUE(badge && padlock && padlock->activeInHierarchy());
  c.game.clearTrace();
  ASSERT_TRUE(c.game.click(t.tapped)) << c.game.error();
  EXPECT_EQ(c.game.eventsStartingWith("sound play"),
            std::vector<std::string>{"sound play \"locked\""});
  EXPECT_TRUE(badge->shaking());
  float widest = 0;
  for (int frame = 0; frame < 45; ++frame) {
    c.game.frames(1);
    widest = std::max(widest, std::abs(padlock->transform().localEulerAngles().z));
  }
  EXPECT_GT(widest, 10.0f);
  EXPECT_LT(widest, 25.0f);
  EXPECT_FALSE(badge->shaking());
  EXPECT_EQ(padlock->transform().localEulerAngles().z, 0.0f);
  EXPECT_EQ(c.game.scene(), 2);
  EXPECT_TRUE(c.game.eventsStartingWith("scene load").empty());
  EXPECT_TRUE(c.inView(t.card));
}

INSTANTIATE_TEST_SUITE_P(
    Taps, SelectionLockedCard,
    ::testing::Values(LockedTap{"the rainbow's picture, nothing stored", -1, 1, "Play Rainbow"},
                      LockedTap{"the lemon battery's title", 1, 2, "Lemon battery panel/Title"},
                      LockedTap{"the padlock of walking water, the rest open", 4, 5,
                                "Walking water panel/Padlock"}),
    [](const auto& info) { return std::to_string(info.index); });

// A tap while the padlock still shakes starts the shake again from its rest: it never drifts.
TEST(Selection, ASecondTapOnALockedCardShakesItAgainFromRest) {
  Carousel c;
  c.slide("next");
  const auto* badge = c.game.component<fizzy::LockBadge>("Play Rainbow");
  fz::GameObject* padlock = c.game.find("Rainbow panel/Padlock");
  c.game.clearTrace();
  ASSERT_TRUE(c.game.click("Play Rainbow")) << c.game.error();
  c.game.advance(0.3);
  ASSERT_TRUE(c.game.click("Play Rainbow")) << c.game.error();
  c.game.advance(0.4);  // past the end of the first shake
  EXPECT_TRUE(badge->shaking());
  c.game.advance(0.3);
  EXPECT_FALSE(badge->shaking());
  EXPECT_EQ(padlock->transform().localEulerAngles().z, 0.0f);
  EXPECT_EQ(c.game.timesTraced("sound play \"locked\""), 2);
  EXPECT_FALSE(c.game.traced("sound play \"Clicked\""));
}

// Each stored value opens the experiments up to its own: a card is open (usable, with its play
// symbol) or locked (a padlock, no play symbol).
TEST(Selection, TheGateOpensExactlyTheCardsTheStoredValueReaches) {
  for (int stored = -1; stored <= 6; ++stored) {
    SCOPED_TRACE(stored < 0 ? std::string("nothing stored") : "stored " + std::to_string(stored));
    Carousel c(stored);
    for (size_t i = 0; i < kCards.size(); ++i) {
      SCOPED_TRACE(kCards[i].panel);
      const bool open = static_cast<int>(i) <= std::max(stored, 0);
      const std::string panel = kCards[i].panel;
      const std::string play = kCards[i].play;
      EXPECT_EQ(c.usable(play), open);
      EXPECT_EQ(c.game.find(panel + "/Padlock")->activeSelf(), !open);
      EXPECT_EQ(c.game.find(play + "/Play symbol")->activeSelf(), open);
    }
  }
}

// The first visit of a run shows panel 0 and stays there, whatever is open; so does a visit
// that finds nothing opened since the last one.
TEST(Selection, NothingSlidesByItselfOnTheFirstVisitOrWhenNothingNewIsOpen) {
  Carousel c(3);
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit == 0 ? "first visit" : "back from the menu");
    c.game.advance(1.5);
    EXPECT_TRUE(c.inView(0));
    EXPECT_EQ(c.slideSounds(), 0u);
    EXPECT_FALSE(c.game.traced("sound play \"play\""));
    ASSERT_TRUE(
        c.game.run("click Home\nexpect-scene 0\nclick-if-active OK\nclick Play\nexpect-scene 2\n"))
        << c.game.error();
    c.game.clearTrace();
  }
}

// The boat opens the volcano: back in the carousel, panel 0 comes into view as ever, then the
// carousel slides on by itself to the volcano's card, which arrives shut and opens on arrival
// with stars, a cheerful sound and a little swell; the child only has to tap it.
TEST(Selection, ComingBackWithANewCardOpenSlidesToItAndOpensItsPadlock) {
  Carousel c(3);
  for (int i = 0; i < 3; ++i) c.slide("next");
  ASSERT_TRUE(c.game.click("Play RC Boat"));
  ASSERT_TRUE(c.game.waitForScene(6));
  auto* boat = c.game.engine.findObjectOfType<fizzy::ExperimentManager>();
  ASSERT_NE(boat, nullptr);
  boat->Next();
  ASSERT_TRUE(c.game.waitForScene(2));
  c.game.clearTrace();
  fz::GameObject* padlock = c.game.find("Volcano panel/Padlock");
  const fz::Transform& card = c.game.find("Play Volcano")->transform();

  // Panel 0 rises into view first; the slide begins once it is there.
  for (int frame = 0; frame < 90 && c.slideSounds() == 0; ++frame) c.game.frames(1);
  ASSERT_EQ(c.slideSounds(), 1u);
  EXPECT_NEAR(c.panelAt(0).x, 0.0f, 0.6f);
  EXPECT_NEAR(c.panelAt(0).y, 0.0f, 1e-3f);
  EXPECT_TRUE(c.game.traced("log info \"4\""));
  c.game.advance(0.25);
  EXPECT_FALSE(c.usable("Play Volcano"));
  EXPECT_TRUE(padlock->activeSelf());
  EXPECT_FALSE(c.usable("next"));
  EXPECT_FALSE(c.usable("previous"));
  EXPECT_FALSE(c.game.traced("sound play \"play\""));

  c.game.advance(0.3);  // arrived a moment ago
  EXPECT_TRUE(c.inView(4));
  EXPECT_TRUE(c.usable("Play Volcano"));
  EXPECT_FALSE(padlock->activeSelf());
  EXPECT_TRUE(c.game.find("Play Volcano/Play symbol")->activeSelf());
  EXPECT_TRUE(c.game.traced("sound play \"play\""));
  EXPECT_TRUE(c.game.component<fz::ParticleSystem>("Open burst")->isPlaying());
  EXPECT_FALSE(c.usable("Play Walking Water"));
  EXPECT_TRUE(c.usable("next"));
  EXPECT_TRUE(c.usable("previous"));
  float widest = 0;
  for (int frame = 0; frame < 40; ++frame) {
    c.game.frames(1);
    widest = std::max(widest, card.localScale().x);
  }
  EXPECT_GT(widest, 1.05f);
  EXPECT_EQ(card.localScale(), (fz::Vec3{1, 1, 1}));

  // The cards passed over wait on the left, so that the arrow brings the boat back from there.
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(c.panelAt(i).x, -15.0f, 1e-3f) << kCards[i].panel;
  c.slide("previous");
  EXPECT_TRUE(c.inView(3));
  c.slide("next");
  c.game.clearTrace();
  ASSERT_TRUE(c.game.click("Play Volcano")) << c.game.error();
  EXPECT_EQ(fizzy::LoadingScene::sceneInd, kCards[4].scene);
}

class SelectionHomeWay : public ::testing::TestWithParam<bool> {};

TEST_P(SelectionHomeWay, TheHomeButtonAndTheBackKeyClickAndLoadTheMenuDirectly) {
  const bool byBackKey = GetParam();
  Carousel c;
  c.game.clearTrace();
  ASSERT_TRUE(byBackKey ? c.game.back() : c.game.click("Home"));
  EXPECT_TRUE(c.game.traced("sound play \"Clicked\""));
  ASSERT_TRUE(c.game.waitForScene(0, 0.5));
  EXPECT_FALSE(c.game.traced("scene load 1"));
}

INSTANTIATE_TEST_SUITE_P(ButtonAndBackKey, SelectionHomeWay, ::testing::Bool());

TEST(Selection, TheRatingPopUpShowsWhenDueAndItsBackKeyDoesNotLeaveTheCarousel) {
  GameHarness game(2);
  auto& prefs = game.engine.prefs();
  prefs.setInt(fz::RatingPrompt::kFirstStartKey, fz::RatingPrompt::systemDay() - 10);
  prefs.setInt(fz::RatingPrompt::kEventsKey, 5);
  game.advance(0.5);
  ASSERT_TRUE(game.traced("rating prompt shown"));
  ASSERT_TRUE(game.back());
  game.advance(0.5);
  EXPECT_TRUE(game.traced("rating choice \"back\""));
  EXPECT_EQ(game.scene(), 2);
  ASSERT_TRUE(game.back());
  EXPECT_TRUE(game.waitForScene(0, 0.5));
}

}  // namespace
