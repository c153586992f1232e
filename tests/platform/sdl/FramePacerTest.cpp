#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "platform/sdl/FramePacer.h"

namespace fz {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// A moment on the pacer's clock, some way after its start.
Clock::time_point at(Clock::duration d) {
  return Clock::time_point{} + 1000s + d;
}

double seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// A display of 31.25 Hz refreshes every 32 ms: frames are due 31 ms apart.
constexpr double kHz = 31.25;

TEST(FramePacer, ARefreshTheDisplayDoesNotTellCountsAsSixtyHertz) {
  for (double hz : {0.0, -75.0, std::numeric_limits<double>::quiet_NaN()}) {
    FramePacer pacer(144);
    pacer.setRefreshRate(hz);
    EXPECT_NEAR(seconds(pacer.period()), 1.0 / 60, 1e-9) << hz;
  }
  FramePacer pacer(144);
  EXPECT_NEAR(seconds(pacer.period()), 1.0 / 144, 1e-9);
  EXPECT_LT(pacer.spacing(), pacer.period());
  EXPECT_GT(pacer.spacing(), pacer.period() * 95 / 100);
  EXPECT_EQ(FramePacer(kHz).spacing(), 31ms);
}

// Quick frames start a spacing after the other, on a schedule that does not drift with the
// moments they happened to end at.
TEST(FramePacer, FramesThatEndEarlyStartASpacingApart) {
  FramePacer pacer(kHz);
  EXPECT_EQ(pacer.nextFrameAt(at(0ms)), at(0ms)) << "the first frame starts at once";
  for (int frame = 1; frame <= 5; ++frame) {
    const auto ended = at(frame * 31ms - 31ms + (frame % 2 ? 3ms : 29ms));
    EXPECT_EQ(pacer.nextFrameAt(ended), at(frame * 31ms)) << "frame " << frame;
  }
}

// A frame that ran past its slot starts the next at once; the frames after it go on a spacing
// apart from there, with no burst of frames to make up for the stall.
TEST(FramePacer, ALateFrameStartsTheNextAtOnceWithoutCatchingUp) {
  FramePacer pacer(kHz);
  pacer.nextFrameAt(at(0ms));
  EXPECT_EQ(pacer.nextFrameAt(at(5ms)), at(31ms));
  EXPECT_EQ(pacer.nextFrameAt(at(200ms)), at(200ms)) << "a stall of several refreshes";
  EXPECT_EQ(pacer.nextFrameAt(at(201ms)), at(231ms));
  EXPECT_EQ(pacer.nextFrameAt(at(263ms)), at(263ms)) << "just past the slot at 262 ms";
  EXPECT_EQ(pacer.nextFrameAt(at(270ms)), at(294ms));
}

// Where the present waits for the display (vsync honoured), every frame ends on a refresh and
// the pacer adds no wait, also when the display is a little faster than it says.
TEST(FramePacer, AddsNoWaitWherePresentingWaitsForTheDisplay) {
  for (double truth : {kHz, kHz * 1.01}) {
    FramePacer pacer(kHz);
    const auto refresh =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / truth));
    for (int frame = 0; frame < 200; ++frame) {
      const auto shown = at(frame * refresh);
      ASSERT_EQ(pacer.nextFrameAt(shown), shown) << truth << " Hz, frame " << frame;
    }
  }
}

// A clock that goes back (or a schedule from before a change of display) never makes the game
// wait more than a refresh; neither does a slower refresh set mid-way.
TEST(FramePacer, AClockThatGoesBackNeverHoldsTheGame) {
  FramePacer pacer(kHz);
  pacer.nextFrameAt(at(10s));
  pacer.nextFrameAt(at(10s + 1ms));
  EXPECT_EQ(pacer.nextFrameAt(at(3s)), at(3s));
  EXPECT_EQ(pacer.nextFrameAt(at(3s + 1ms)), at(3s + 31ms));

  pacer.setRefreshRate(kHz / 2);
  const auto slower = pacer.nextFrameAt(at(3s + 32ms));
  EXPECT_GE(slower, at(3s + 32ms));
  EXPECT_LE(slower, at(3s + 32ms) + pacer.period());
}

TEST(FramePacer, ARestartStartsTheNextFrameAtOnce) {
  FramePacer pacer(kHz);
  pacer.nextFrameAt(at(0ms));
  pacer.nextFrameAt(at(1ms));
  pacer.restart();
  EXPECT_EQ(pacer.nextFrameAt(at(40ms)), at(40ms)) << "not the old schedule's 62 ms";
  EXPECT_EQ(pacer.nextFrameAt(at(41ms)), at(71ms));
}

// The wait is real: frames that take no time are still a spacing apart (a sleep never ends early,
// so this holds however busy the machine is).
TEST(FramePacer, WaitingSleepsUntilTheNextFrame) {
  FramePacer pacer(100);
  pacer.waitForNextFrame();
  const auto start = Clock::now();
  for (int i = 0; i < 3; ++i) pacer.waitForNextFrame();
  EXPECT_GE(Clock::now() - start, 25ms);
}

}  // namespace
}  // namespace fz
