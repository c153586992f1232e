#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/adsdk/AdError.h"
#include "platform/adsdk/AdFormat.h"
#include "platform/adsdk/AdRequest.h"
#include "platform/adsdk/FullScreenAdOverlay.h"
#include "platform/adsdk/RequestConfiguration.h"
#include "platform/adsdk/TestAdNetwork.h"
#include "platform/adsdk/TestAdTimings.h"

namespace fz {

class Engine;
class MainThreadQueue;

// The advertising SDK: an engine service (engine.service<MobileAds>()) that serves banners
// (BannerView), interstitials (InterstitialAd) and rewarded ads (RewardedAd) from the local
// test network (TestAdNetwork); no real advertising network is ever reached.
//
// Threads. initialize()'s completion runs on a worker thread, as a phone SDK's does; hand any
// game work to mainThread(), which runs it at the next frame. The SDK waits for the completion
// to return before it goes on, so a headless run stays the same frame for frame: keep it short
// and never wait in it for the main thread. Everything else (load answers, loaded, closed and
// reward events, show failures) is delivered on the main thread, never from inside the call
// that caused it: at the AdOverlay step of a later frame.
//
// Time. Start-up, network times and the showing of full-screen ads run on the unscaled clock:
// the network keeps going while the game is paused (TestAdTimings).
//
// Trace. One line per SDK event:
//   ad sdk initialise                    initialize() was called (each call)
//   ad sdk initialised                   the start-up has finished (once)
//   ad banner create N SIZE POSITION     e.g. "ad banner create 2 medium-rectangle top-left"
//   ad F load N                          F is banner, interstitial or rewarded
//   ad F loaded N
//   ad F load-failed N "TEXT"            TEXT is the error's message ("no fill", "no network")
//   ad banner show N | ad banner hide N  show() / hide() on a banner view
//   ad F show N                          a full-screen ad appears
//   ad F show-failed N "TEXT"            show() could not show it
//   ad rewarded reward N                 the reward is earned
//   ad F closed N                        the full-screen ad has gone
//   ad F destroy N
// N is a running number per format, counted from 1 in each engine: the banner view's number
// for banners (the Nth view created), the load's number for interstitials and rewarded ads
// (the Nth load asked for, also when it fails; the ad that a load brings keeps its number).
class MobileAds : public std::enable_shared_from_this<MobileAds> {
 public:
  explicit MobileAds(Engine& engine);
  ~MobileAds();
  MobileAds(const MobileAds&) = delete;
  MobileAds& operator=(const MobileAds&) = delete;

  // Starts the SDK; `completion` runs on a worker thread once the start-up time has passed
  // (every call's completion, also for calls made while starting; a call after the start-up
  // has its completion at the next frame).
  void initialize(std::function<void()> completion);
  bool initialized() const { return state_ == State::Ready; }

  // Where a worker thread hands work to the main thread.
  MainThreadQueue& mainThread() { return queue_; }

  // The settings attached to every request (child-directed by default; see the struct).
  const RequestConfiguration& requestConfiguration() const { return configuration_; }
  void setRequestConfiguration(const RequestConfiguration& configuration) {
    configuration_ = configuration;
  }

  TestAdNetwork& network() { return network_; }
  TestAdTimings& timings() { return timings_; }

  // The full-screen ad on the screen now (nullptr when none).
  const FullScreenAd* showingAd() const { return overlay_.showing(); }

  Engine& engine() const { return engine_; }

 private:
  friend class BannerView;
  friend class FullScreenAd;

  enum class State { NotStarted, Starting, Ready };
  struct Timer {
    double due;
    long order;
    std::function<void()> call;
  };

  void frame();
  void runDueTimers();
  void finishStartup();
  void deliverCompletions();

  // For the ad classes: numbering, the trace, the network, main-thread timers, the overlay.
  int nextNumber(AdFormat format) { return ++numbers_[format]; }
  void trace(AdFormat format, const std::string& what, int number,
             const std::string& detail = "") const;
  void traceAnswer(AdFormat format, int number, const std::optional<AdError>& error) const;
  // Sends a request; `answered` runs on the main thread when the network answers.
  void sendRequest(AdFormat format, int number, const std::string& adUnitId,
                   const AdRequest& request, std::function<void(std::optional<AdError>)> answered);
  void after(double seconds, std::function<void()> call);
  FullScreenAdOverlay& overlay() { return overlay_; }
  // True from the moment the engine starts to close down: ads then leave its objects alone.
  bool shuttingDown() const { return shuttingDown_; }

  Engine& engine_;
  MainThreadQueue& queue_;
  RequestConfiguration configuration_;
  TestAdNetwork network_;
  bool networkSeeded_ = false;
  TestAdTimings timings_;
  FullScreenAdOverlay overlay_;

  State state_ = State::NotStarted;
  std::vector<std::function<void()>> completions_;
  std::map<AdFormat, int> numbers_;
  std::vector<Timer> timers_;
  long timerOrder_ = 0;
  bool shuttingDown_ = false;
};

}  // namespace fz
