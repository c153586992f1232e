/*
 * Drives the rating prompt through a whole engine whose calendar is a plain number and whose URL
 * opener only records, so a test decides what day it is and sees which page would open. A test
 * counts events, moves the day, asks showIfConditionsMet, then taps buttons through the pointer or
 * calls the choice methods directly. "Rate now" leads on to the grown-up gate, whose sum is read
 * from the engine and typed on its pad. The record tests open several rigs on one folder, in turn
 * or together, to see what carries over. The day of a rig's first counted event becomes its first
 * start, so set the day before counting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/nodes/Button.h"
#include "platform/nodes/Canvas.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/Text.h"
#include "platform/rating/GateFinger.h"
#include "platform/rating/GrownUpGate.h"
#include "platform/rating/RatingPanel.h"
#include "platform/rating/RatingPrompt.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/store/KeyValueStore.h"
#include "platform/systems/PointerSystem.h"
#include "support/TestScene.h"

namespace fz {
namespace {

namespace fs = std::filesystem;

constexpr int kFirstDay = 20000;  // a day in 2024, days since 1970

// An engine with the rating prompt on an injected calendar, the pointer installed, and
// optionally a save store in a folder (so that another rig can open the same records).
struct RatingRig {
  TestEngine t;
  // A reference into the engine held by t, so t has to stay declared first: members are
  // initialised in the order they are declared.
  RatingPrompt& prompt = t.engine.service<RatingPrompt>();
  int day = kFirstDay;
  std::vector<std::string> urls;

  // The member initialiser has already fetched the prompt when this body runs, so the store
  // arrives after the service exists. Count events or ask the prompt anything only once the
  // constructor is done, or the records would not go to the folder's store.
  explicit RatingRig(const std::optional<fs::path>& storeDir = std::nullopt) {
    if (storeDir) {
      auto store = std::make_unique<KeyValueStore>(t.engine.log(), t.engine.trace());
      EXPECT_TRUE(store->open(*storeDir));
      t.engine.setPrefs(std::move(store));
    }
    // The lambda reads day at each call, so assigning rig.day is enough to move the calendar. It
    // holds this, as does the URL callback below, so a rig must not be copied or moved.
    prompt.setClock([this] { return day; });
    t.engine.device().onOpenURL = [this](const std::string& url, std::string&) {
      urls.push_back(url);
      return true;
    };
    // Asking for the service is what installs it; the returned reference is not needed here. The
    // taps below depend on it.
    t.engine.service<PointerSystem>();
  }

  void countEvents(int n) {
    for (int i = 0; i < n; ++i) prompt.countEvent();
  }
  // Compares whole lines, so "rating event 1" is not satisfied by "rating event 10".
  bool traced(const std::string& line) {
    for (const auto& event : t.engine.trace().events())
      if (event == line) return true;
    return false;
  }

  // The pop-up's button of that path, if it is on the screen.
  GameObject* button(const std::string& path) {
    // Looks in the persistent scene, where the pop-up lives, and gives null when the path is not
    // there; tests use that null as the sign that the pop-up has left the screen.
    return t.engine.persistentScene().find("Rating prompt/" + path, false);
  }
  // A finger's tap at an object's centre, through the engine's pointer.
  void tap(const GameObject& object) { tapWorld(object.transform().position().xy()); }
  void tapWorld(Vec2 world) { tapAt(t, world); }
  // The assertion returns from this helper only. With the button missing the test is marked as
  // failed, but the caller carries on without a tap.
  void tapButton(const std::string& path) {
    GameObject* object = button(path);
    ASSERT_NE(object, nullptr) << path;
    tap(*object);
  }
  // Types the grown-up gate's sum (or a number one off it) on its pad and presses enter.
  void answerGate(bool right) {
    // The answer is worked out before the first key is tapped. Were the sum 12, a right answer
    // would tap Key 1, Key 2 and Enter, and a wrong one Key 1, Key 3 and Enter.
    const auto& question = t.engine.service<GrownUpGate>().question();
    ASSERT_TRUE(question) << "the gate asks nothing";
    const std::string answer = std::to_string(question->sum() + (right ? 0 : 1));
    for (char digit : answer) tapGate(t, "Gate pad/Key " + std::string(1, digit));
    tapGate(t, "Gate pad/Enter");
    if (!right) t.advance(GrownUpGate::kShakeSeconds + 0.1);  // the card's "no", then it closes
  }
};

// Days since first start, events counted, days since the pop-up last showed (nothing: never),
// the player's final choice before, and whether it shows now.
struct ConditionCase {
  const char* label;
  int daysSinceFirstStart;
  int events;
  // Counted back from the day of the check, not forward from the first start. Without a value
  // there was no earlier showing, and earlierChoice is not looked at.
  std::optional<int> daysSinceShown;
  const char* earlierChoice;  // "", "later", "no thanks", "rated"
  bool shows;
};

// The rows hold the default limits from both sides: days since the first start (2 refuses, 3
// shows), events (4 refuses, 5 shows) and days since the last showing (6 refuses, 7 shows). The
// last two rows meet every limit and are still refused, because the earlier choice was final.
const ConditionCase kConditionCases[] = {
    {"all met", 3, 5, std::nullopt, "", true},
    {"well past every threshold", 40, 90, std::nullopt, "", true},
    {"too soon after the first start", 2, 50, std::nullopt, "", false},
    {"on the first day", 0, 50, std::nullopt, "", false},
    {"too few events", 10, 4, std::nullopt, "", false},
    {"no events", 10, 0, std::nullopt, "", false},
    {"shown six days ago, Later", 20, 9, 6, "later", false},
    {"shown seven days ago, Later", 20, 9, 7, "later", true},
    {"No, thanks long ago", 60, 50, 30, "no thanks", false},
    {"rated long ago", 60, 50, 30, "rated", false},
};

TEST(RatingPrompt, ShowsExactlyWhenItsConditionsAreMet) {
  for (const ConditionCase& c : kConditionCases) {
    SCOPED_TRACE(c.label);
    RatingRig rig;
    rig.countEvents(c.events);  // the first use is the first start
    if (c.daysSinceShown) {
      // For "shown six days ago" this is 20 - 6 = 14 days after the first start. The events were
      // counted on the first day, so the earlier showing meets the conditions by itself.
      rig.day = kFirstDay + c.daysSinceFirstStart - *c.daysSinceShown;
      ASSERT_TRUE(rig.prompt.showIfConditionsMet()) << "the earlier showing";
      const std::string choice = c.earlierChoice;
      if (choice == "later") rig.prompt.later();
      if (choice == "no thanks") rig.prompt.noThanks();
      if (choice == "rated") {
        rig.prompt.rateNow();
        rig.answerGate(true);
      }
      // A closed pop-up's objects are gone after a frame; without it the button lookup below could
      // find the old pop-up's button.
      rig.t.frames(1);
    }
    rig.day = kFirstDay + c.daysSinceFirstStart;
    // The answer, the prompt's own state and the button on the screen must agree, so a prompt that
    // says yes but builds nothing fails as well.
    EXPECT_EQ(rig.prompt.showIfConditionsMet(), c.shows);
    EXPECT_EQ(rig.prompt.showing(), c.shows);
    EXPECT_EQ(rig.button("Rating ask/Rate now") != nullptr, c.shows);
  }
}

TEST(RatingPrompt, TheConditionsAreSettings) {
  RatingRig rig;
  // The middle number is the least count of events. The zeros on either side drop the waiting
  // days, so both showings can happen on the day of the first start.
  rig.prompt.conditions = {0, 1, 0};
  EXPECT_FALSE(rig.prompt.showIfConditionsMet());
  rig.countEvents(1);
  EXPECT_TRUE(rig.prompt.showIfConditionsMet());
  rig.prompt.later();
  EXPECT_TRUE(rig.prompt.showIfConditionsMet()) << "no days need to pass between prompts";
}

TEST(RatingPrompt, ShowsOnceAtATimeAndTracesItsEvents) {
  RatingRig rig;
  rig.countEvents(5);
  rig.day += 3;
  EXPECT_TRUE(rig.prompt.showIfConditionsMet());
  EXPECT_FALSE(rig.prompt.showIfConditionsMet());
  // One root means that the refused second call did not build another pop-up over the first.
  EXPECT_EQ(rig.t.engine.persistentScene().roots().size(), 1u);
  EXPECT_TRUE(rig.traced("rating event 1"));
  EXPECT_TRUE(rig.traced("rating event 5"));
  EXPECT_TRUE(rig.traced("rating prompt shown"));
}

TEST(RatingPrompt, ThePopUpAsksInBigButtonsAboveTheScene) {
  RatingRig rig;
  rig.countEvents(5);
  rig.day += 3;
  ASSERT_TRUE(rig.prompt.showIfConditionsMet());
  GameObject* root = rig.t.engine.persistentScene().find("Rating prompt", false);
  ASSERT_NE(root, nullptr);
  const Canvas* canvas = root->getComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingLayerName, "Drag");
  // The order has to beat the canvases of the scene below, which the dimmed screen must cover for
  // presses too.
  EXPECT_GT(canvas->sortingOrder, 30000);
  std::vector<std::string> texts;
  for (const Text* text : root->getComponentsInChildren<Text>()) texts.push_back(text->text);
  for (const char* wanted : {"Do you like Fizzy Lab?", "Rate now", "Later", "No, thanks"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), wanted), texts.end()) << wanted;
}

// ---- the grown-up's question ---------------------------------------------------------------

struct GateRig : RatingRig {
  using RatingRig::RatingRig;
  // Reaches the conditions exactly, with five events and day 20003. Later steps such as day += 7
  // therefore count from the day of this showing.
  void showPrompt() {
    countEvents(5);
    day += 3;
    ASSERT_TRUE(prompt.showIfConditionsMet());
  }
};

TEST(RatingPromptGate, RateNowAsksTheGrownUpGateBeforeTheStore) {
  GateRig rig;
  rig.showPrompt();
  rig.tapButton("Rating ask/Rate now");
  // Checked before the gate is answered: the tap alone must not open anything.
  EXPECT_TRUE(rig.urls.empty()) << "the store waits for the grown-up";
  EXPECT_FALSE(rig.prompt.showing()) << "the pop-up gives way to the gate";
  rig.t.frames(1);
  EXPECT_EQ(rig.button("Rating ask/Rate now"), nullptr);
  ASSERT_TRUE(rig.t.engine.service<GrownUpGate>().showing());

  rig.answerGate(true);
  EXPECT_EQ(rig.urls, (std::vector<std::string>{FIZZY_STORE_WEB_URL}));
  EXPECT_TRUE(rig.traced("rating choice \"Rate now\""));
  // 400 days is past every waiting time, so the refusal can come only from the recorded choice.
  rig.day += 400;
  EXPECT_FALSE(rig.prompt.showIfConditionsMet()) << "never again after rating";
}

// A wrong answer or a gate closed without one both leave the store shut, and the pop-up comes
// back at its next turn, as after "Later".
TEST(RatingPromptGate, WithoutTheRightAnswerTheStoreStaysShutAndItCountsAsLater) {
  for (const bool wrongAnswer : {true, false}) {
    SCOPED_TRACE(wrongAnswer ? "wrong answer" : "gate closed");
    GateRig rig;
    rig.showPrompt();
    rig.tapButton("Rating ask/Rate now");
    // answerGate(false) also waits out the shake, so on both paths the gate has closed by the
    // checks below.
    if (wrongAnswer)
      rig.answerGate(false);
    else
      tapGate(rig.t, "Gate close");
    EXPECT_TRUE(rig.urls.empty());
    EXPECT_FALSE(rig.t.engine.service<GrownUpGate>().showing());
    rig.t.frames(1);
    EXPECT_EQ(rig.t.engine.persistentScene().find("Rating prompt"), nullptr);
    EXPECT_EQ(rig.t.engine.persistentScene().find("Grown-up gate"), nullptr);
    // The showing was on day 20003. Day 20009 is six days later and refused; one more day makes
    // seven and the pop-up returns.
    rig.day += 6;
    EXPECT_FALSE(rig.prompt.showIfConditionsMet());
    rig.day += 1;
    EXPECT_TRUE(rig.prompt.showIfConditionsMet());
  }
}

// ---- the buttons ------------------------------------------------------------------------------

TEST(RatingPromptButtons, LaterAndNoThanksCloseThePopUp) {
  for (const char* choice : {"Later", "No thanks"}) {
    SCOPED_TRACE(choice);
    GateRig rig;
    rig.showPrompt();
    // The object is named "No thanks" without the comma that its text "No, thanks" has, so the
    // path cannot be built from the words on the screen.
    rig.tapButton(std::string("Rating ask/") + choice);
    EXPECT_FALSE(rig.prompt.showing());
    EXPECT_TRUE(rig.urls.empty());
    // Seven days is just enough after "Later", so a refusal here shows that "No thanks" was kept
    // as final.
    rig.day += 7;
    EXPECT_EQ(rig.prompt.showIfConditionsMet(), std::string(choice) == "Later");
  }
}

// A global, because the callback in kCountClick stands at namespace scope and cannot capture a
// test's local. It keeps its value between tests, so a test that uses it sets it to zero first.
int sceneClicks = 0;
const MethodInfo kCountClick{"SceneButton", "Count", ArgKind::None,
                             [](Component&, int) { ++sceneClicks; }};

TEST(RatingPromptButtons, TheDimmedScreenKeepsPressesOffTheSceneBeneath) {
  GateRig rig;
  sceneClicks = 0;
  GameObject& canvas = rig.t.make("Scene canvas");
  canvas.transform().setLocalScale({0.01f, 0.01f, 0.01f});
  canvas.addComponent<Canvas>().sortingOrder = 500;
  GameObject& play = rig.t.make("Play", &canvas);
  // Under the canvas scale of 0.01 this is world position (7, 4), and the 200 by 200 picture
  // covers 2 by 2 units there, clear of the pop-up's card.
  play.transform().setLocalPosition({700, 400, 0});
  play.addComponent<Image>().size = {200, 200};
  auto& button = play.addComponent<Button>();
  CallBinding call;
  call.target = Handle<Component>(&button);
  call.method = &kCountClick;
  button.onClick.push_back(call);
  // This first tap proves that the button can be hit at all. Without it, an unchanged count after
  // the pop-up opens would prove nothing.
  rig.tap(play);
  ASSERT_EQ(sceneClicks, 1) << "the scene's button works without the pop-up";

  rig.showPrompt();
  rig.tap(play);
  EXPECT_EQ(sceneClicks, 1);
  EXPECT_TRUE(rig.prompt.showing()) << "a press off the card changes nothing";
}

TEST(RatingPromptButtons, TheBackKeyClosesItAndGoesNoFurther) {
  GateRig rig;
  rig.showPrompt();
  bool sceneSawBack = false;
  // Looks at the flag in the Pointer stage, as scene code would. The prompt has to take the key
  // before that stage, or this sees it; the || keeps a sighting once made.
  rig.t.engine.joinFrame(FrameStage::Pointer, [&] {
    sceneSawBack = sceneSawBack || rig.t.engine.input().backPressedThisFrame;
  });
  rig.t.engine.input().backPressedThisFrame = true;
  rig.t.frames(1);
  EXPECT_FALSE(rig.prompt.showing());
  EXPECT_FALSE(sceneSawBack);
  EXPECT_TRUE(rig.urls.empty());
  EXPECT_TRUE(rig.traced("rating choice \"back\""));
}

// ---- records across runs ------------------------------------------------------------------------

struct TempFolder {
  fs::path path;
  // The test's name in the path keeps tests apart, and what an earlier run left is removed first.
  // Make one only inside a running test, since current_test_info() is null elsewhere.
  TempFolder() {
    path = fs::temp_directory_path() /
           ("fizzy-rating-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
  }
  // Declare the folder before the rigs that use it. Locals are destroyed in reverse order, so the
  // stores go before their files are deleted.
  ~TempFolder() { fs::remove_all(path); }
};

TEST(RatingPromptRecords, KeptAcrossRestarts) {
  TempFolder folder;
  {
    // Each block is one run of the game: its closing brace destroys the rig, and the next block
    // has only the folder to learn from.
    RatingRig first(folder.path);
    first.countEvents(3);
  }
  {
    RatingRig second(folder.path);
    second.day = kFirstDay + 3;
    EXPECT_FALSE(second.prompt.showIfConditionsMet()) << "three events so far";
    // Three events from the first run and two here make five, which the trace line below confirms.
    second.countEvents(2);
    EXPECT_TRUE(second.traced("rating event 5"));
    ASSERT_TRUE(second.prompt.showIfConditionsMet()) << "the first start was three days ago";
    second.prompt.later();
  }
  {
    RatingRig third(folder.path);
    third.day = kFirstDay + 9;
    EXPECT_FALSE(third.prompt.showIfConditionsMet()) << "shown six days ago";
    third.day = kFirstDay + 10;
    ASSERT_TRUE(third.prompt.showIfConditionsMet());
    third.prompt.noThanks();
  }
  {
    RatingRig fourth(folder.path);
    fourth.day = kFirstDay + 400;
    EXPECT_FALSE(fourth.prompt.showIfConditionsMet()) << "No, thanks holds for good";
    // Read straight from the store, so this checks the saved values and not just the prompt's
    // behaviour: the first day was not overwritten by any later run.
    EXPECT_EQ(fourth.t.engine.prefs().getInt(RatingPrompt::kFirstStartKey), kFirstDay);
    EXPECT_EQ(fourth.t.engine.prefs().getInt(RatingPrompt::kEventsKey), 5);
  }
}

// A second game on the same data folder (a double-click on the icon): both games' events count,
// and the first start stays the day of the game that started first, though the other one read
// nothing stored when it opened the store.
TEST(RatingPromptRecords, TwoGamesOnOneFolderKeepEachOthersRecords) {
  TempFolder folder;
  // Both stores are open before either game has written, so neither can have loaded the other's
  // records at opening.
  RatingRig first(folder.path), second(folder.path);
  second.day = kFirstDay + 2;
  first.countEvents(2);
  second.countEvents(1);
  first.countEvents(1);
  // Two here, one in the other game and one more here: the fourth event is numbered 4 only if the
  // count is taken from the shared records and not from this game's own three.
  EXPECT_TRUE(first.traced("rating event 4"));
  for (RatingRig* rig : {&first, &second}) {
    EXPECT_EQ(rig->prompt.events(), 4);
    EXPECT_EQ(rig->t.engine.prefs().getInt(RatingPrompt::kFirstStartKey), kFirstDay);
  }
}

TEST(RatingPromptRecords, ADateInTheFutureCountsAsToday) {
  RatingRig rig;
  rig.day = kFirstDay + 1000;  // the clock was wrong at the first start
  rig.countEvents(5);
  rig.day = kFirstDay;
  // This call matters beyond its answer: it takes kFirstDay as the first start in place of the
  // later date and keeps it. Had the future date stayed, day +3 would still be 997 days too early;
  // had the change not been kept, the wait would start afresh on day +3.
  EXPECT_FALSE(rig.prompt.showIfConditionsMet());
  rig.day = kFirstDay + 3;
  EXPECT_TRUE(rig.prompt.showIfConditionsMet());
}

}  // namespace
}  // namespace fz
