#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/nodes/Button.h"
#include "platform/nodes/Canvas.h"
#include "platform/nodes/Text.h"
#include "platform/rating/GateFinger.h"
#include "platform/rating/GrownUpGate.h"
#include "platform/rating/RatingPanel.h"
#include "platform/rating/StorePage.h"
#include "platform/systems/PointerSystem.h"
#include "support/TestScene.h"

namespace fz {
namespace {

// An engine with the pointer, the gate, and a record of what went through it.
struct GateRig {
  TestEngine t;
  GrownUpGate& gate = t.engine.service<GrownUpGate>();
  int opened = 0;

  GateRig() { t.engine.service<PointerSystem>(); }

  void ask() {
    gate.ask([this] { ++opened; });
    t.frames(1);
  }
  GameObject* find(const std::string& path) { return gateObject(t, path); }
  std::string shown(const std::string& path) {
    const GameObject* object = find(path);
    const Text* text = object ? object->getComponent<Text>() : nullptr;
    return text ? text->text : "(none)";
  }
  // A finger's tap at a key's centre, through the engine's pointer.
  void tap(const std::string& path) { tapGate(t, path); }
  void type(const std::string& digits) {
    for (char digit : digits) tap("Gate pad/Key " + std::string(1, digit));
  }
  void answer(int number) {
    type(std::to_string(number));
    tap("Gate pad/Enter");
  }
  int sum() const { return gate.question() ? gate.question()->sum() : -1; }
  bool traced(const std::string& line) const {
    for (const auto& event : t.engine.trace().events())
      if (event == line) return true;
    return false;
  }
};

// Every question is two two-digit numbers whose sum has two digits, drawn widely enough that no
// few answers learnt by heart get through.
TEST(GrownUpQuestion, TwoTwoDigitNumbersWithATwoDigitSum) {
  std::mt19937 random(3);
  std::set<int> sums;
  for (int i = 0; i < 1000; ++i) {
    const GrownUpQuestion q = GrownUpQuestion::make(random);
    EXPECT_GE(q.first, 11);
    EXPECT_GE(q.second, 11);
    EXPECT_LE(q.sum(), 99);
    EXPECT_EQ(q.text(),
              "How much is " + std::to_string(q.first) + " + " + std::to_string(q.second) + "?");
    sums.insert(q.sum());
  }
  EXPECT_GE(sums.size(), 60u);
}

TEST(GrownUpGate, OnlyTheRightAnswerLetsTheCallerGoOn) {
  GateRig rig;
  rig.ask();
  ASSERT_TRUE(rig.gate.showing());
  EXPECT_EQ(rig.shown("Question"), rig.gate.question()->text());
  EXPECT_EQ(rig.shown("Ask"), "Ask a grown-up:");
  const int sum = rig.sum();
  rig.answer(sum);
  EXPECT_EQ(rig.opened, 1);
  EXPECT_FALSE(rig.gate.showing());
  EXPECT_TRUE(rig.traced("gate answer " + std::to_string(sum) + " right"));
  rig.t.frames(1);
  EXPECT_EQ(rig.find(""), nullptr);
  EXPECT_EQ(rig.t.engine.persistentScene().find("Grown-up gate"), nullptr);
}

// What the pad types: digits up to three, erase takes the last back, no leading zero.
TEST(GrownUpGate, ThePadTypesWhatItsKeysSay) {
  struct Case {
    const char* keys;  // digits, 'e' for erase
    const char* shown;
  };
  const Case cases[] = {
      {"4", "4"}, {"47", "47"},   {"4712", "471"}, {"47e", "4"},
      {"e", ""},  {"47ee5", "5"}, {"07", "7"},     {"0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    GateRig rig;
    rig.ask();
    for (const char* key = c.keys; *key; ++key) {
      if (*key == 'e')
        rig.tap("Gate pad/Erase");
      else
        rig.type(std::string(1, *key));
    }
    EXPECT_EQ(rig.gate.typed(), c.shown);
    EXPECT_EQ(rig.shown("Answer box/Answer"), c.shown);
  }
}

// Every opening asks a sum drawn afresh from the system, so watching a grown-up answer once
// teaches nothing; a seed given on purpose asks the same sums on every run.
TEST(GrownUpGate, EachOpeningAsksANewSumAndOnlyAGivenSeedRepeatsThem) {
  const auto sumsAsked = [](std::optional<unsigned> seed) {
    GateRig rig;
    if (seed) rig.gate.repeatFrom(*seed);
    std::vector<int> sums;
    for (int i = 0; i < 8; ++i) {
      rig.ask();
      sums.push_back(rig.sum());
      rig.tap("Gate close");
    }
    return sums;
  };
  const std::vector<int> unseeded = sumsAsked(std::nullopt);
  EXPECT_GE(std::set<int>(unseeded.begin(), unseeded.end()).size(), 2u);
  EXPECT_NE(unseeded, sumsAsked(std::nullopt)) << "another run asks other sums";
  const std::vector<int> seeded = sumsAsked(27);
  EXPECT_GE(std::set<int>(seeded.begin(), seeded.end()).size(), 2u);
  EXPECT_EQ(seeded, sumsAsked(27));
  EXPECT_NE(seeded, sumsAsked(28));
}

// A wrong answer (an empty one too) shakes the card with the number gone, then closes the gate;
// asked again during the pause it only says to wait, with the pad out of use, even over a paused
// game; then it asks a new sum.
TEST(GrownUpGate, AWrongAnswerClosesItAndAPauseComesBeforeTheNextTry) {
  for (const bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "empty answer" : "wrong number");
    GateRig rig;
    rig.t.engine.time().timeScale = 0;
    rig.ask();
    const int sum = rig.sum();
    if (empty)
      rig.tap("Gate pad/Enter");
    else
      rig.answer(sum + 1);
    EXPECT_EQ(rig.opened, 0);
    EXPECT_TRUE(rig.traced(empty ? "gate answer -1 wrong"
                                 : "gate answer " + std::to_string(sum + 1) + " wrong"));
    ASSERT_TRUE(rig.gate.shaking());
    EXPECT_EQ(rig.shown("Answer box/Answer"), "");
    rig.t.advance(GrownUpGate::kShakeSeconds / 4);
    EXPECT_NE(rig.find("Gate card")->transform().localPosition().x, 0.0f) << "the card shakes";
    EXPECT_EQ(rig.find("Gate backdrop")->transform().localPosition().x, 0.0f);
    rig.type("12");
    EXPECT_EQ(rig.gate.typed(), "") << "the pad rests while the card shakes";
    rig.t.advance(GrownUpGate::kShakeSeconds);
    EXPECT_FALSE(rig.gate.showing());

    rig.t.advance(GrownUpGate::kPauseSeconds / 2);
    rig.ask();
    ASSERT_TRUE(rig.gate.showing());
    EXPECT_TRUE(rig.gate.waiting());
    EXPECT_TRUE(rig.traced("gate wait"));
    EXPECT_EQ(rig.shown("Question"), "Wait a moment, then try again.");
    EXPECT_FALSE(rig.gate.question());
    for (const Button* key : rig.find("Gate pad")->getComponentsInChildren<Button>(true))
      EXPECT_FALSE(key->interactable) << key->gameObject().name;
    rig.type("12");
    EXPECT_EQ(rig.gate.typed(), "");

    rig.t.advance(GrownUpGate::kPauseSeconds / 2 + 0.1);
    ASSERT_TRUE(rig.gate.question()) << "a new sum once the pause is over";
    EXPECT_NE(rig.shown("Question"), "Wait a moment, then try again.");
    rig.answer(rig.sum());
    EXPECT_EQ(rig.opened, 1);
  }
}

TEST(GrownUpGate, TheCloseButtonAndTheBackKeyCloseItWithoutGoingOn) {
  for (const bool backKey : {false, true}) {
    SCOPED_TRACE(backKey ? "back key" : "close button");
    GateRig rig;
    rig.ask();
    rig.type(std::to_string(rig.sum()));
    if (backKey) {
      rig.t.engine.input().backPressedThisFrame = true;
      rig.t.frames(1);
      EXPECT_FALSE(rig.t.engine.input().backPressedThisFrame) << "the key goes no further";
    } else {
      rig.tap("Gate close");
    }
    EXPECT_FALSE(rig.gate.showing());
    EXPECT_EQ(rig.opened, 0);
    EXPECT_TRUE(rig.traced("gate closed"));
    rig.ask();
    EXPECT_FALSE(rig.gate.waiting()) << "closing is no wrong answer";
    EXPECT_TRUE(rig.gate.question());
  }
}

// A child who cannot read the sum, pressing keys at random as fast as the pad allows for two
// minutes: the pause after each miss leaves a few tries, and none gets through.
TEST(GrownUpGate, PressingKeysAtRandomDoesNotGetThrough) {
  GateRig rig;
  rig.gate.repeatFrom(5);  // the same sums on every run of the test
  std::mt19937 random(11);
  std::uniform_int_distribution<int> key(0, 11);
  int tries = 0;
  while (rig.t.engine.time().unscaledTime < 120.0) {
    if (!rig.gate.showing()) rig.ask();
    const int k = key(random);
    if (k == 10) {
      if (rig.gate.question()) ++tries;
      rig.tap("Gate pad/Enter");
    } else if (k == 11) {
      rig.tap("Gate pad/Erase");
    } else {
      rig.type(std::to_string(k));
    }
  }
  EXPECT_EQ(rig.opened, 0);
  EXPECT_LE(tries, static_cast<int>(120.0 / GrownUpGate::kPauseSeconds) + 1);
}

// Where the device has the store's app its link opens; everywhere else the store's web page,
// which any browser opens.
TEST(StorePage, TheStoreAppsLinkOnlyWhereTheDeviceHasTheApp) {
  Trace trace;
  Device device(trace);
  EXPECT_EQ(std::string(storePage(device)).rfind("https://", 0), 0u);
  EXPECT_EQ(storePage(device), FIZZY_STORE_WEB_URL);
  EXPECT_EQ(storePage(device, "org.example.app"),
            "https://play.google.com/store/apps/details?id=org.example.app");
  device.hasStoreApp = true;
  EXPECT_EQ(storePage(device), FIZZY_STORE_URL);
  EXPECT_EQ(storePage(device, "org.example.app"), "market://details?id=org.example.app");
}

// After the right answer, an address the device cannot open comes back on the card with the
// reason in the log, until the close button; one that opens closes the gate.
TEST(GrownUpGate, AnAddressThatDoesNotOpenIsShownOnTheCardForAGrownUpToType) {
  const std::string url = "https://play.google.com/store/apps/details?id=org.example.app";
  for (const bool opens : {true, false}) {
    SCOPED_TRACE(opens ? "opens" : "does not open");
    GateRig rig;
    rig.t.engine.device().onOpenURL = [opens](const std::string&, std::string& why) {
      why = "no browser here";
      return opens;
    };
    rig.gate.askThenOpen(url);
    rig.t.frames(1);
    rig.answer(rig.sum());
    rig.t.frames(1);
    EXPECT_TRUE(rig.traced("url open " + Trace::quote(url)));
    EXPECT_EQ(rig.gate.showing(), !opens);
    if (opens) continue;
    EXPECT_TRUE(rig.gate.tellingUnopened());
    EXPECT_TRUE(rig.traced("log info " + Trace::quote("The address " + url +
                                                      " could not be opened: no browser here")));
    EXPECT_EQ(rig.shown("Address"),
              "https://play.google.com\n/store/apps/details\n?id=org.example.app");
    EXPECT_EQ(rig.find("Gate pad"), nullptr) << "the pad is put away";
    rig.t.advance(1.0);
    EXPECT_TRUE(rig.gate.showing()) << "no new question over the address";
    EXPECT_FALSE(rig.gate.question());
    rig.tap("Gate close");
    EXPECT_FALSE(rig.gate.showing());
  }
}

// The gate stands above the scene and above the rating pop-up, in big keys.
TEST(GrownUpGate, ItStandsAboveEverythingButAFullScreenAd) {
  GateRig rig;
  rig.ask();
  const Canvas* canvas =
      rig.t.engine.persistentScene().find("Grown-up gate")->getComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_GT(canvas->sortingOrder, RatingPanel::kSortingOrder);
  for (int digit = 0; digit <= 9; ++digit)
    EXPECT_EQ(rig.shown("Gate pad/Key " + std::to_string(digit) + "/Label"), std::to_string(digit));
}

}  // namespace
}  // namespace fz
