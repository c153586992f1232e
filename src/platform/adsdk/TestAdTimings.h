#pragma once

namespace fz {

// How long the test network and its ads take, in unscaled seconds: the network keeps going
// while the game is paused, as a real one does.
struct TestAdTimings {
  float startupSeconds = 0.5f;       // from initialize() to its completion
  float loadSeconds = 0.4f;          // an answer in fill and nofill modes, and when offline
  float slowLoadSeconds = 6.0f;      // an answer in slow mode
  float flakyMaxLoadSeconds = 3.0f;  // flaky answers come after loadSeconds up to this
  float rewardedSeconds = 5.0f;      // a rewarded ad must be up this long to earn its reward
  float headlessShowSeconds = 2.0f;  // headless: a full-screen ad closes itself after this
};

}  // namespace fz
