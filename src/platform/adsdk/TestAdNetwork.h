#pragma once
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/adsdk/AdError.h"
#include "platform/adsdk/AdFormat.h"
#include "platform/adsdk/AdRequest.h"
#include "platform/adsdk/RequestConfiguration.h"
#include "platform/adsdk/TestAdTimings.h"

namespace fz {

// How the local test network answers loads (--ads MODE):
//   fill    every load succeeds
//   nofill  every load fails with "no fill"
//   slow    every load succeeds, but only after several seconds
//   flaky   half the loads, at random, fail with "no fill"; answers come after random times,
//           so they may arrive out of order. Seeded by the engine's seed (--seed).
enum class AdNetworkMode { Fill, NoFill, Slow, Flaky };

std::optional<AdNetworkMode> parseAdNetworkMode(const std::string& name);
std::string adNetworkModeName(AdNetworkMode mode);

// One request as it reaches the network: the ad manager's request with the SDK's global
// settings attached.
struct AdNetworkRequest {
  AdFormat format = AdFormat::Banner;
  int number = 0;  // the ad's running number (see MobileAds)
  std::string adUnitId;
  AdRequest request;
  RequestConfiguration configuration;
};

// The network's answer: an error or an ad, after a network time.
struct AdNetworkAnswer {
  std::optional<AdError> error;
  float seconds = 0;
};

// The network the game ships with in place of a real one: nothing leaves the machine. It
// decides each answer when the request arrives, so a run with the same seed and the same
// requests gets the same answers at the same times.
class TestAdNetwork {
 public:
  void setMode(AdNetworkMode mode) { mode_ = mode; }
  AdNetworkMode mode() const { return mode_; }
  void seed(unsigned seed) { random_.seed(seed); }

  // Checked in this order: a request that is not child-directed is refused, without a
  // connection every load fails with "no network", then the mode decides.
  AdNetworkAnswer answer(const AdNetworkRequest& request, bool networkReachable,
                         const TestAdTimings& timings);

  // Every request received so far, oldest first.
  const std::vector<AdNetworkRequest>& received() const { return received_; }

 private:
  AdNetworkAnswer answerByMode(const TestAdTimings& timings);

  AdNetworkMode mode_ = AdNetworkMode::Fill;
  std::mt19937 random_;
  std::vector<AdNetworkRequest> received_;
};

}  // namespace fz
