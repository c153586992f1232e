/*
 * Checks how the ad SDK starts, how the test network answers loads in its different modes, and
 * that requests carry child-directed settings. Loads go through one helper that starts a banner,
 * interstitial or rewarded load and returns a shared outcome, which is filled in when the answer
 * arrives in a later frame. Cases set the network mode, reachability, seed or configuration on a
 * fresh rig before they load, then run frames until the outcomes are answered. The start-up cases
 * differ in that their completion arrives on a worker thread and has to be handed over to the main
 * thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "platform/adsdk/AdRig.h"
#include "platform/adsdk/BannerView.h"
#include "platform/adsdk/InterstitialAd.h"
#include "platform/adsdk/MobileAds.h"
#include "platform/adsdk/RewardedAd.h"
#include "platform/core/MainThreadQueue.h"

namespace fz {
namespace {

// ---- initialisation ------------------------------------------------------------------------

TEST(MobileAdsInitialisation, CompletionComesOnAWorkerAndItsHandOverRunsOnTheMainThread) {
  AdRig rig;
  const auto mainThread = std::this_thread::get_id();
  // The completion writes these from a worker while the main thread reads them, so they are
  // atomic. The hand-over variables below are written and read on the main thread only and can be
  // plain.
  std::atomic<bool> completed{false};
  // It starts as true so that the later check for false also proves that the completion wrote it.
  std::atomic<bool> completedOnMainThread{true};
  std::optional<double> completedAt;
  std::optional<long> handedOverFrame;
  bool handOverOnMainThread = false;
  long completionFrame = -1;

  MainThreadQueue& queue = rig.ads.mainThread();
  rig.ads.initialize([&] {
    // This is stored before the completed flag, so a main thread that sees the flag also sees the
    // right value here.
    completedOnMainThread = std::this_thread::get_id() == mainThread;
    completed = true;
    queue.post([&] {
      handOverOnMainThread = std::this_thread::get_id() == mainThread;
      handedOverFrame = rig.engine().time().frameCount;
    });
  });
  EXPECT_FALSE(completed) << "the completion never runs inside initialize()";
  EXPECT_FALSE(rig.ads.initialized());

  ASSERT_TRUE(rig.runUntil([&] {
    // Only the first sighting of the completion is noted. Its frame number is the base for the
    // check below that the handed-over work ran exactly one frame later.
    if (completed && !completedAt) {
      completedAt = rig.now();
      completionFrame = rig.engine().time().frameCount;
    }
    return handedOverFrame.has_value();
  }));
  EXPECT_FALSE(completedOnMainThread);
  // The small tolerance absorbs rounding from adding up frame times.
  EXPECT_GE(*completedAt, rig.ads.timings().startupSeconds - 1e-9);
  EXPECT_TRUE(handOverOnMainThread);
  EXPECT_EQ(*handedOverFrame, completionFrame + 1) << "handed-over work runs at the next frame";
  EXPECT_TRUE(rig.ads.initialized());
  EXPECT_EQ(rig.adEvents(), (std::vector<std::string>{"ad sdk initialise", "ad sdk initialised"}));
}

TEST(MobileAdsInitialisation, StartsOnTheUnscaledClockWhileTheGameIsPaused) {
  AdRig rig;
  // With a time scale of 0 the scaled game clock stands still, so a start-up that waited on it
  // would never complete.
  rig.engine().time().timeScale = 0;
  std::atomic<bool> completed{false};
  rig.ads.initialize([&] { completed = true; });
  EXPECT_TRUE(rig.runUntil([&] { return completed.load(); }, 2));
}

TEST(MobileAdsInitialisation, EveryCallGetsItsCompletionAndTheSdkStartsOnce) {
  AdRig rig;
  std::atomic<int> completions{0};
  rig.ads.initialize([&] { ++completions; });
  rig.ads.initialize([&] { ++completions; });
  ASSERT_TRUE(rig.runUntil([&] { return completions == 2; }));
  rig.ads.initialize([&] { ++completions; });
  rig.t.frames(1);
  EXPECT_EQ(completions, 3) << "a call after the start-up completes at the next frame";
  // The trace has one "initialise" for each of the three calls but a single "initialised". The
  // third call adds no second start-up, although its completion still comes.
  EXPECT_EQ(rig.adEvents(), (std::vector<std::string>{"ad sdk initialise", "ad sdk initialise",
                                                      "ad sdk initialised", "ad sdk initialise"}));
}

// ---- what the test network answers -----------------------------------------------------------

struct Outcome {
  bool answered = false;
  double at = 0;
  bool gotAd = false;
  std::optional<AdError> error;
};

// Starts one load of the format and returns where its outcome will be written.
std::shared_ptr<Outcome> startLoad(AdRig& rig, AdFormat format,
                                   std::vector<std::shared_ptr<void>>& keep) {
  // The callback and the caller share ownership, so the outcome stays valid however long the
  // answer takes.
  auto outcome = std::make_shared<Outcome>();
  auto record = [&rig, outcome](bool gotAd, std::optional<AdError> error) {
    outcome->answered = true;
    outcome->at = rig.now();
    outcome->gotAd = gotAd;
    outcome->error = std::move(error);
  };
  switch (format) {
    case AdFormat::Banner: {
      auto banner = BannerView::create(rig.ads, "unit-b", AdSize::Banner, AdPosition::Bottom);
      banner->onBannerAdLoaded += [record] { record(true, std::nullopt); };
      banner->onBannerAdLoadFailed += [record](const AdError& e) { record(false, e); };
      banner->loadAd(AdRequest{});
      // Nothing else in this function keeps the banner past its return, and its events come later,
      // so the caller's list holds it. A shared_ptr<void> still destroys the object as its real
      // type. The other formats hand their ad to the callback, which only checks it for null, so
      // they add nothing to the list.
      keep.push_back(banner);
      break;
    }
    case AdFormat::Interstitial:
      InterstitialAd::load(rig.ads, "unit-i", AdRequest{},
                           [record](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> e) {
                             record(ad != nullptr, e);
                           });
      break;
    case AdFormat::Rewarded:
      RewardedAd::load(rig.ads, "unit-r", AdRequest{},
                       [record](std::shared_ptr<RewardedAd> ad, std::optional<AdError> e) {
                         record(ad != nullptr, e);
                       });
      break;
  }
  return outcome;
}

struct ModeCase {
  const char* label;
  const char* mode;  // as --ads names it
  bool offline;
  std::optional<AdErrorCode> code;  // nothing: an ad comes
  const char* text;
  bool slow;
};

// An unreachable network wins over the mode in both the error and the timing: the last case uses
// the slow mode but is marked as not slow, so its failure is expected after the normal load time.
const ModeCase kModeCases[] = {
    {"fill", "fill", false, std::nullopt, "", false},
    {"nofill", "nofill", false, AdErrorCode::NoFill, "no fill", false},
    {"slow", "slow", false, std::nullopt, "", true},
    {"offline beats fill", "fill", true, AdErrorCode::NetworkError, "no network", false},
    {"offline fails fast even when slow", "slow", true, AdErrorCode::NetworkError, "no network",
     false},
};

TEST(TestAdNetwork, EveryModeAnswersEveryFormatAsItSays) {
  for (const ModeCase& c : kModeCases)
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
      SCOPED_TRACE(std::string(c.label) + " / " + adFormatName(format));
      AdRig rig;
      const auto mode = parseAdNetworkMode(c.mode);
      ASSERT_TRUE(mode);
      rig.ads.network().setMode(*mode);
      rig.engine().device().networkReachable = !c.offline;
      std::vector<std::shared_ptr<void>> keep;
      const double sentAt = rig.now();
      auto outcome = startLoad(rig, format, keep);
      EXPECT_FALSE(outcome->answered) << "never answered inside the load call";

      ASSERT_TRUE(rig.runUntil([&] { return outcome->answered; }));
      const TestAdTimings& timings = rig.ads.timings();
      const double expectedSeconds = c.slow ? timings.slowLoadSeconds : timings.loadSeconds;
      // Answers are noticed at frame steps, so the time may be off by one and a half frames at 60
      // frames a second, which is 0.025 s.
      EXPECT_NEAR(outcome->at - sentAt, expectedSeconds, 1.5 / 60);
      EXPECT_EQ(outcome->gotAd, !c.code);
      // The error must be known to exist before the checks below read it, hence an assertion that
      // ends the test.
      ASSERT_EQ(outcome->error.has_value(), c.code.has_value());
      // Each combination has its own rig, so its only load is always number 1.
      const std::string number = " 1";
      if (c.code) {
        EXPECT_EQ(outcome->error->code, *c.code);
        EXPECT_EQ(outcome->error->message, c.text);
        EXPECT_TRUE(rig.traced("ad " + adFormatName(format) + " load-failed" + number + " \"" +
                               c.text + "\""));
      } else {
        EXPECT_TRUE(rig.traced("ad " + adFormatName(format) + " loaded" + number));
      }
    }
}

// Each name is turned into a mode and back, so both directions have to agree. Matching is
// case-sensitive, and an empty name gives no mode.
TEST(TestAdNetwork, ModeNamesAreTheCommandLineOnes) {
  for (const char* name : {"fill", "nofill", "slow", "flaky"}) {
    const auto mode = parseAdNetworkMode(name);
    ASSERT_TRUE(mode) << name;
    EXPECT_EQ(adNetworkModeName(*mode), name);
  }
  EXPECT_FALSE(parseAdNetworkMode("Fill"));
  EXPECT_FALSE(parseAdNetworkMode(""));
}

TEST(TestAdNetwork, AnswersWhileTheGameIsPausedAndWhileAFullScreenAdIsUp) {
  AdRig rig;
  rig.engine().time().timeScale = 0;
  // Suspending the engine by hand stands in for the effect of a full-screen ad, without needing
  // one to be loaded first.
  rig.engine().setSuspended(true);
  std::vector<std::shared_ptr<void>> keep;
  auto outcome = startLoad(rig, AdFormat::Interstitial, keep);
  EXPECT_TRUE(rig.runUntil([&] { return outcome->answered; }, 2));
}

// The trace of a flaky run: which loads failed, and when each answered.
std::vector<std::string> flakyRun(unsigned seed) {
  AdRig rig;
  // The seed is set on a fresh rig before any load is started, so every random choice made for the
  // loads follows from it.
  rig.engine().setSeed(seed);
  rig.ads.network().setMode(AdNetworkMode::Flaky);
  std::vector<std::shared_ptr<void>> keep;
  std::vector<std::shared_ptr<Outcome>> outcomes;
  for (int i = 0; i < 40; ++i) outcomes.push_back(startLoad(rig, AdFormat::Interstitial, keep));
  EXPECT_TRUE(rig.runUntil([&] {
    return std::all_of(outcomes.begin(), outcomes.end(), [](auto& o) { return o->answered; });
  }));
  return rig.t.engine.trace().lines();
}

TEST(TestAdNetwork, FlakyFailsAtRandomButTheSameSeedGivesTheSameRun) {
  const auto first = flakyRun(7);
  EXPECT_EQ(flakyRun(7), first);
  EXPECT_NE(flakyRun(8), first);
  const auto failures = std::count_if(first.begin(), first.end(), [](const std::string& l) {
    return l.find("load-failed") != std::string::npos && l.find("\"no fill\"") != std::string::npos;
  });
  // The spaces around the word matter: they keep out the "load" lines that are written when a
  // request starts. Since failures and successes add up to 40, each load has exactly one answer,
  // and every failure says "no fill".
  const auto successes = std::count_if(first.begin(), first.end(), [](const std::string& l) {
    return l.find(" loaded ") != std::string::npos;
  });
  EXPECT_EQ(failures + successes, 40);
  // The run for a fixed seed repeats exactly, so these bounds do not pass or fail by chance. They
  // require a real mix of both results.
  EXPECT_GT(failures, 5);
  EXPECT_GT(successes, 5);
}

TEST(TestAdNetwork, FlakyAnswersCanArriveOutOfOrder) {
  AdRig rig;
  rig.ads.network().setMode(AdNetworkMode::Flaky);
  std::vector<std::shared_ptr<void>> keep;
  std::vector<std::shared_ptr<Outcome>> outcomes;
  for (int i = 0; i < 10; ++i) outcomes.push_back(startLoad(rig, AdFormat::Interstitial, keep));
  ASSERT_TRUE(rig.runUntil([&] {
    return std::all_of(outcomes.begin(), outcomes.end(), [](auto& o) { return o->answered; });
  }));
  // Outcomes are kept in the order they were sent, so an unsorted list means that a later load was
  // answered before an earlier one. Equal times still count as sorted: 0.3, 0.3, 0.5 would be in
  // order, while 0.5, 0.3 would not.
  EXPECT_FALSE(std::is_sorted(outcomes.begin(), outcomes.end(),
                              [](auto& a, auto& b) { return a->at < b->at; }));
}

// ---- child-directed requests ------------------------------------------------------------------

TEST(ChildDirectedRequests, EveryRequestCarriesTheChildDirectedSettingsByDefault) {
  AdRig rig;
  const RequestConfiguration& defaults = rig.ads.requestConfiguration();
  EXPECT_TRUE(defaults.tagForChildDirectedTreatment);
  EXPECT_EQ(defaults.maxAdContentRating, MaxAdContentRating::G);
  EXPECT_TRUE(defaults.nonPersonalizedAds);

  std::vector<std::shared_ptr<void>> keep;
  std::vector<std::shared_ptr<Outcome>> outcomes;
  for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
    for (int i = 0; i < 2; ++i) outcomes.push_back(startLoad(rig, format, keep));
  ASSERT_TRUE(rig.runUntil([&] {
    return std::all_of(outcomes.begin(), outcomes.end(), [](auto& o) { return o->answered; });
  }));

  // The check looks at what reached the network, not at the defaults again, so it would catch
  // settings lost on the way. Three formats with two loads each make 6 requests.
  const auto& received = rig.ads.network().received();
  ASSERT_EQ(received.size(), 6u);
  for (const AdNetworkRequest& request : received) {
    SCOPED_TRACE(adFormatName(request.format) + " " + std::to_string(request.number));
    EXPECT_TRUE(request.configuration.tagForChildDirectedTreatment);
    EXPECT_EQ(request.configuration.maxAdContentRating, MaxAdContentRating::G);
    EXPECT_TRUE(request.configuration.nonPersonalizedAds);
  }
  for (const auto& outcome : outcomes) EXPECT_TRUE(outcome->gotAd);
}

struct ConfigurationCase {
  const char* label;
  void (*change)(RequestConfiguration&);
};

// Each case changes one setting and leaves the others at their defaults, so a refusal can only be
// due to that setting. The lambdas capture nothing, which lets them convert to the plain function
// pointer.
const ConfigurationCase kUnsafeConfigurations[] = {
    {"not tagged for children",
     [](RequestConfiguration& c) { c.tagForChildDirectedTreatment = false; }},
    {"rated PG", [](RequestConfiguration& c) { c.maxAdContentRating = MaxAdContentRating::PG; }},
    {"rated MA", [](RequestConfiguration& c) { c.maxAdContentRating = MaxAdContentRating::MA; }},
    {"personalised ads", [](RequestConfiguration& c) { c.nonPersonalizedAds = false; }},
};

TEST(ChildDirectedRequests, TheTestNetworkRefusesARequestWithoutThem) {
  for (const ConfigurationCase& c : kUnsafeConfigurations)
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
      SCOPED_TRACE(std::string(c.label) + " / " + adFormatName(format));
      AdRig rig;
      RequestConfiguration configuration;
      c.change(configuration);
      // The configuration has to be in place before the load starts for the request to carry it.
      rig.ads.setRequestConfiguration(configuration);
      rig.engine().device().networkReachable = false;  // the refusal comes first
      std::vector<std::shared_ptr<void>> keep;
      auto outcome = startLoad(rig, format, keep);
      ASSERT_TRUE(rig.runUntil([&] { return outcome->answered; }));
      EXPECT_FALSE(outcome->gotAd);
      ASSERT_TRUE(outcome->error);
      // With the network unreachable as well, this code and not NetworkError shows that the
      // settings are checked before reachability.
      EXPECT_EQ(outcome->error->code, AdErrorCode::InvalidRequest);
      EXPECT_EQ(outcome->error->message, "request is not child-directed");
    }
}

}  // namespace
}  // namespace fz
