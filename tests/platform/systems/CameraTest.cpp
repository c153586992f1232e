/*
 * Checks how the camera fits a fixed 16:9 view into a window and converts between window pixels
 * and world units. Each window case sets an output size, compares the viewport with one worked out
 * by hand, and then maps points in both directions. Two further tests cover the size the camera
 * starts with and a window without any area.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/systems/Camera.h"

namespace fz {
namespace {

struct WindowCase {
  const char* name;
  int width, height;
  Rect viewport;  // worked out by hand: the 16:9 picture centred, bars on the long side
};
void PrintTo(const WindowCase& c, std::ostream* out) {
  *out << c.name;
}

class CameraWindows : public testing::TestWithParam<WindowCase> {
 protected:
  Engine engine;
  // Fetched from the engine above, so the engine has to be declared first.
  Camera& camera = engine.service<Camera>();
};

void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_P(CameraWindows, LetterboxesAndMapsBothWays) {
  const WindowCase& c = GetParam();
  camera.setOutputSize(c.width, c.height);
  const Rect v = camera.viewport();
  EXPECT_NEAR(v.x, c.viewport.x, 1e-3f);
  EXPECT_NEAR(v.y, c.viewport.y, 1e-3f);
  EXPECT_NEAR(v.w, c.viewport.w, 1e-3f);
  EXPECT_NEAR(v.h, c.viewport.h, 1e-3f);
  // The view is 10.8 world units high whatever the window: 1080 / 10.8 = 100 pixels per unit at
  // the design size, 607.5 / 10.8 = 56.25 in the square window.
  EXPECT_NEAR(camera.pixelsPerWorldUnit(), c.viewport.h / 10.8f, 1e-3f);

  // The picture's corners are the view's corners; screen y runs down, world y up.
  expectNear(camera.screenToWorld({v.x, v.y}), {-9.6f, 5.4f});
  expectNear(camera.screenToWorld({v.x + v.w, v.y + v.h}), {9.6f, -5.4f});
  expectNear(camera.screenToWorld({c.width / 2.0f, c.height / 2.0f}), {0, 0});
  expectNear(camera.worldToScreen({9.6f, 5.4f}), {v.x + v.w, v.y});

  // The point (15, -3) lies beyond the view's edge at 9.6: the mapping goes on outside the picture
  // and is not clamped.
  for (Vec2 world : {Vec2{0, 0}, Vec2{-4.27f, 1.5f}, Vec2{15, -3}, Vec2{9.6f, -5.4f}})
    expectNear(camera.screenToWorld(camera.worldToScreen(world)), world);
  for (Vec2 screen : {Vec2{0, 0}, Vec2{12.5f, 700}, Vec2{float(c.width), float(c.height)}})
    expectNear(camera.worldToScreen(camera.screenToWorld(screen)), screen);
}

// Wide leaves (2400 - 1920) / 2 = 240 pixels on each side. Square is 1080 * 9 / 16 = 607.5 high,
// which leaves (1080 - 607.5) / 2 = 236.25 above and below.
INSTANTIATE_TEST_SUITE_P(
    Camera, CameraWindows,
    testing::Values(WindowCase{"Design", 1920, 1080, {0, 0, 1920, 1080}},
                    WindowCase{"SmallerSixteenByNine", 1280, 720, {0, 0, 1280, 720}},
                    WindowCase{"Wide", 2400, 1080, {240, 0, 1920, 1080}},
                    WindowCase{"Square", 1080, 1080, {0, 236.25f, 1080, 607.5f}},
                    WindowCase{"FourByThree", 1024, 768, {0, 96, 1024, 576}},
                    WindowCase{"Portrait", 1080, 1920, {0, 656.25f, 1080, 607.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, StartsAtTheDesignSizeAsHeadlessRunsDo) {
  Engine engine;
  const Camera& camera = engine.service<Camera>();
  EXPECT_EQ(camera.viewport(), (Rect{0, 0, 1920, 1080}));
  EXPECT_FLOAT_EQ(camera.pixelsPerWorldUnit(), 100);
  // Headless pointer positions are design pixels: 427 px left of the centre is x -4.27.
  expectNear(camera.screenToWorld({960 - 427, 540}), {-4.27f, 0});
}

TEST(Camera, AMinimisedWindowKeepsTheMappingFinite) {
  Engine engine;
  Camera& camera = engine.service<Camera>();
  // A scale taken straight from this size would be 0, and dividing by it would give infinity or
  // NaN.
  camera.setOutputSize(0, 0);
  const Vec2 world = camera.screenToWorld({0, 0});
  EXPECT_TRUE(std::isfinite(world.x) && std::isfinite(world.y));
  EXPECT_GT(camera.pixelsPerWorldUnit(), 0);
}

}  // namespace
}  // namespace fz
