/*
 * Decides how the local test network answers a request: with an error or a fill, and after how
 * many seconds. It only computes the answer; MobileAds does the waiting. Requests that pass the
 * configuration and reachability checks are answered by the current mode, and only the flaky mode
 * draws random numbers.
 */
#include "platform/adsdk/TestAdNetwork.h"

namespace fz {
namespace {

const std::pair<AdNetworkMode, const char*> kModeNames[] = {{AdNetworkMode::Fill, "fill"},
                                                            {AdNetworkMode::NoFill, "nofill"},
                                                            {AdNetworkMode::Slow, "slow"},
                                                            {AdNetworkMode::Flaky, "flaky"}};

AdError noFill() {
  return {AdErrorCode::NoFill, "no fill"};
}

}  // namespace

std::optional<AdNetworkMode> parseAdNetworkMode(const std::string& name) {
  // The match is exact and case-sensitive: "nofill" is found, "NoFill" gives nullopt.
  for (const auto& [mode, modeName] : kModeNames)
    if (name == modeName) return mode;
  return std::nullopt;
}

std::string adNetworkModeName(AdNetworkMode mode) {
  for (const auto& [known, modeName] : kModeNames)
    if (known == mode) return modeName;
  return "unknown";
}

AdNetworkAnswer TestAdNetwork::answer(const AdNetworkRequest& request, bool networkReachable,
                                      const TestAdTimings& timings) {
  // Recorded before the checks, so rejected requests are kept too.
  received_.push_back(request);
  // Tested before reachability, so an unsuitable request gets InvalidRequest even when offline.
  if (!request.configuration.childDirected())
    return {AdError{AdErrorCode::InvalidRequest, "request is not child-directed"},
            timings.loadSeconds};
  if (!networkReachable)
    return {AdError{AdErrorCode::NetworkError, "no network"}, timings.loadSeconds};
  return answerByMode(timings);
}

AdNetworkAnswer TestAdNetwork::answerByMode(const TestAdTimings& timings) {
  switch (mode_) {
    case AdNetworkMode::Fill:
      return {std::nullopt, timings.loadSeconds};
    case AdNetworkMode::NoFill:
      return {noFill(), timings.loadSeconds};
    case AdNetworkMode::Slow:
      return {std::nullopt, timings.slowLoadSeconds};
    case AdNetworkMode::Flaky: {
      // Both draws always happen, so one answer's outcome never shifts the next one's time.
      const bool fails = std::bernoulli_distribution(0.5)(random_);
      // The distribution needs its upper bound no lower than its lower one. With a load time of 2
      // and a flaky maximum of 1, the range becomes 2 to 2.
      const float seconds = std::uniform_real_distribution<float>(
          timings.loadSeconds, std::max(timings.loadSeconds, timings.flakyMaxLoadSeconds))(random_);
      return {fails ? std::optional<AdError>(noFill()) : std::nullopt, seconds};
    }
  }
  // Reached only when mode_ holds a value outside the enumerators.
  return {noFill(), timings.loadSeconds};
}

}  // namespace fz
