#include "platform/adsdk/MobileAds.h"

#include <algorithm>
#include <exception>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/MainThreadQueue.h"

namespace fz {
namespace {

// Runs game code where the SDK calls it, so that one failing callback neither stops the SDK
// nor reaches the caller.
void runGuarded(Log& log, const char* what, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    log.error(std::string(what) + " failed: " + e.what());
  } catch (...) {
    log.error(std::string(what) + " failed");
  }
}

}  // namespace

MobileAds::MobileAds(Engine& engine)
    : engine_(engine), queue_(engine.service<MainThreadQueue>()), overlay_(engine, timings_) {
  engine_.joinFrame(FrameStage::AdOverlay, [this] { frame(); });
  // The engine's own close-down unloads the persistent scene last; from then on the SDK's
  // objects are going away with it.
  engine_.addSceneUnloadHook([this](Scene& scene) {
    if (&scene == &engine_.persistentScene()) {
      shuttingDown_ = true;
      overlay_.shutdown();
    }
  });
}

MobileAds::~MobileAds() = default;

void MobileAds::initialize(std::function<void()> completion) {
  engine_.trace().event("ad sdk initialise");
  if (completion) completions_.push_back(std::move(completion));
  switch (state_) {
    case State::NotStarted:
      state_ = State::Starting;
      after(timings_.startupSeconds, [this] { finishStartup(); });
      break;
    case State::Starting:
      break;  // delivered with the first call's completion
    case State::Ready:
      after(0, [this] { deliverCompletions(); });
      break;
  }
}

void MobileAds::finishStartup() {
  state_ = State::Ready;
  engine_.trace().event("ad sdk initialised");
  deliverCompletions();
}

// The completions run on a thread of their own while the main thread waits for them.
void MobileAds::deliverCompletions() {
  if (completions_.empty()) return;
  const auto batch = std::move(completions_);
  completions_.clear();
  std::vector<std::string> failures;
  auto deliver = [&batch, &failures] {
    for (const auto& completion : batch) {
      try {
        completion();
      } catch (const std::exception& e) {
        failures.push_back(e.what());
      } catch (...) {
        failures.push_back("unknown failure");
      }
    }
  };
#ifdef __EMSCRIPTEN__
  deliver();  // a web page runs the game on its one thread
#else
  std::thread worker(deliver);
  worker.join();
#endif
  for (const auto& failure : failures)
    engine_.log().error("The ad SDK's initialisation callback failed: " + failure);
}

void MobileAds::frame() {
  runDueTimers();
  overlay_.update();
}

// Timers due now run in the order they fell due (then in the order they were set); a timer set
// while these run waits for the next frame even when it is already due.
void MobileAds::runDueTimers() {
  const double now = engine_.time().unscaledTime;
  const auto isDue = [now](const Timer& t) { return t.due <= now; };
  // Most frames nothing falls due: leave the list alone then (the partition takes a buffer).
  if (std::none_of(timers_.begin(), timers_.end(), isDue)) return;
  std::vector<Timer> due;
  auto notDue = std::stable_partition(timers_.begin(), timers_.end(), isDue);
  std::move(timers_.begin(), notDue, std::back_inserter(due));
  timers_.erase(timers_.begin(), notDue);
  std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (const Timer& timer : due) runGuarded(engine_.log(), "An ad SDK callback", timer.call);
}

void MobileAds::after(double seconds, std::function<void()> call) {
  timers_.push_back(
      {engine_.time().unscaledTime + std::max(0.0, seconds), timerOrder_++, std::move(call)});
}

void MobileAds::trace(AdFormat format, const std::string& what, int number,
                      const std::string& detail) const {
  std::string line = "ad " + adFormatName(format) + " " + what + " " + std::to_string(number);
  if (!detail.empty()) line += " " + detail;
  engine_.trace().event(line);
}

void MobileAds::traceAnswer(AdFormat format, int number,
                            const std::optional<AdError>& error) const {
  if (error)
    trace(format, "load-failed", number, Trace::quote(error->message));
  else
    trace(format, "loaded", number);
}

void MobileAds::sendRequest(AdFormat format, int number, const std::string& adUnitId,
                            const AdRequest& request,
                            std::function<void(std::optional<AdError>)> answered) {
  if (!networkSeeded_) {
    // Seeded at the first request rather than at start-up, so that the app's --seed, set
    // after the engine was made, still counts.
    network_.seed(engine_.seed());
    networkSeeded_ = true;
  }
  trace(format, "load", number);
  const AdNetworkAnswer answer =
      network_.answer({format, number, adUnitId, request, configuration_},
                      engine_.device().networkReachable, timings_);
  after(answer.seconds,
        [answered = std::move(answered), error = answer.error] { answered(error); });
}

}  // namespace fz
