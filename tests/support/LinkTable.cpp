/*
 * Drags objects in a running scene and compares what stands there with a table of expected poses.
 * Mismatches go through ADD_FAILURE, which lets the test carry on, so one run can show several.
 * The drop returns a game time from which the table check counts its rows, so the drop comes
 * first. Positions, angles, scales and fills are read once per row, while on/off states get a few
 * more frames.
 */
#include "support/LinkTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "interaction/Drag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nodes/Collider2D.h"
#include "platform/nodes/Image.h"
#include "support/GameHarness.h"

namespace testing_support {

namespace {

// One frame's worth of the quickest motion the experiments make, and a little more: a mistyped
// coordinate, a swapped axis or a world move written as a local one is far outside them.
constexpr float kPixels = 6.0f;       // local positions (design pixels)
constexpr float kWorldUnits = 0.06f;  // world positions
constexpr float kDegrees = 3.0f;
constexpr float kScale = 0.04f;
constexpr float kFill = 0.04f;
constexpr int kSwitchFrames = 6;  // each link of a chain may end a frame late

void near(const std::string& where, const char* part, float actual, float expected,
          float tolerance) {
  if (std::fabs(actual - expected) > tolerance)
    ADD_FAILURE() << where << ": " << part << " is " << actual << ", expected " << expected;
}

// The tolerance holds for each axis alone: 5 off in both x and y passes at 6, though the distance
// is about 7.
void near(const std::string& where, const char* part, fz::Vec3 actual, fz::Vec3 expected,
          float tolerance) {
  near(where, part, actual.x, expected.x, tolerance);
  near(where, (std::string(part) + ".y").c_str(), actual.y, expected.y, tolerance);
  near(where, (std::string(part) + ".z").c_str(), actual.z, expected.z, tolerance);
}

// Angles compared the short way round: -65 and 295 are the same tilt.
float angleBetween(float a, float b) {
  // fmod keeps the sign of a - b and stays short of 360 either way, so one correction is enough:
  // 350 against 10 gives 340, then -20, so 20 degrees apart.
  float d = std::fmod(a - b, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return std::fabs(d);
}

std::string placeOf(const std::string& link, const Pose& pose) {
  return "after " + link + ", \"" + pose.object + "\"";
}

// An object without a collider counts as off, so a pose asking for shapeOn = false accepts it.
bool shapeOn(const fz::GameObject& object) {
  const fz::Collider2D* shape = object.getComponent<fz::Collider2D>();
  return shape && shape->enabled();
}

// Shown and shape: switched by the instant link after a tween, in the frame the tween ends or
// the next.
bool switchesAsExpected(const fz::GameObject& object, const Pose& pose) {
  // A part the pose leaves unset counts as matched. Nothing is reported here, so this can be
  // polled frame after frame; checkSwitches does the reporting.
  return (!pose.shown || object.activeInHierarchy() == *pose.shown) &&
         (!pose.shapeOn || shapeOn(object) == *pose.shapeOn);
}

void checkSwitches(const std::string& where, const fz::GameObject& object, const Pose& pose) {
  if (pose.shown && object.activeInHierarchy() != *pose.shown)
    ADD_FAILURE() << where << (*pose.shown ? " is hidden" : " is shown");
  if (pose.shapeOn && shapeOn(object) != *pose.shapeOn)
    ADD_FAILURE() << where << ": trigger shape " << (*pose.shapeOn ? "off" : "on");
}

void checkMotion(const std::string& link, const Pose& pose, fz::GameObject& object) {
  const std::string where = placeOf(link, pose);
  fz::Transform& t = object.transform();
  if (pose.local) near(where, "local position", t.localPosition(), *pose.local, kPixels);
  if (pose.localX) near(where, "local x", t.localPosition().x, *pose.localX, kPixels);
  if (pose.localY) near(where, "local y", t.localPosition().y, *pose.localY, kPixels);
  if (pose.world) near(where, "world position", t.position(), *pose.world, kWorldUnits);
  if (pose.worldX) near(where, "world x", t.position().x, *pose.worldX, kWorldUnits);
  if (pose.angle) {
    const float z = t.localEulerAngles().z;
    if (angleBetween(z, *pose.angle) > kDegrees)
      ADD_FAILURE() << where << ": angle is " << z << ", expected " << *pose.angle;
  }
  if (pose.scale) near(where, "scale", t.localScale(), *pose.scale, kScale);
  if (pose.fill) {
    const fz::Image* image = object.getComponent<fz::Image>();
    if (!image)
      ADD_FAILURE() << where << " has no Image to fill";
    else
      near(where, "fill", image->fillAmount, *pose.fill, kFill);
  }
}

// Any one sign is enough, so an item that has no Drag or collider to begin with counts as taken at
// the first move.
bool takenByAStep(fz::GameObject& item) {
  const fizzy::Drag* drag = item.getComponent<fizzy::Drag>();
  const fz::Collider2D* shape = item.getComponent<fz::Collider2D>();
  return !drag || !drag->isColide || !shape || !shape->enabled();
}

}  // namespace

double dropForStep(GameHarness& game, const std::string& item, const std::string& target) {
  fz::GameObject* held = game.find(item);
  fz::GameObject* onto = game.find(target);
  if (!held || !onto) {
    ADD_FAILURE() << "no \"" << (held ? target : item) << "\" in the scene";
    return -1;
  }
  if (!game.press(item)) {
    ADD_FAILURE() << game.error();
    return -1;
  }
  // Both ends are fixed before the first move, so the path stays straight even if either object
  // moves meanwhile.
  const fz::Vec3 from = held->transform().position();
  const fz::Vec3 to = onto->transform().position();
  double takenAt = -1;
  constexpr int kSteps = 30;
  // Counting from 1 to kSteps makes the last move land on the target: from x 0 to 3, the moves go
  // to 0.1, 0.2 and on to 3.
  for (int step = 1; step <= kSteps && takenAt < 0; ++step) {
    const float t = static_cast<float>(step) / kSteps;
    std::ostringstream line;
    line << "move " << from.x + (to.x - from.x) * t << " " << from.y + (to.y - from.y) * t;
    if (!game.run(line.str())) {
      ADD_FAILURE() << game.error();
      return -1;
    }
    if (takenByAStep(*held)) takenAt = game.engine.time().time;
  }
  if (!game.release()) ADD_FAILURE() << game.error();
  if (takenAt < 0) ADD_FAILURE() << "no step took \"" << item << "\" on \"" << target << "\"";
  return takenAt;
}

void expectLinkEnds(GameHarness& game, const std::vector<LinkEnd>& table, double since) {
  const double start = since;
  // Every row counts from the same start, not from the row before: with start 10, rows at 0.5 and
  // 1.2 are read at 10.5 and 11.2. The 1e-6 keeps rounding from costing an extra frame, and the
  // guard ends the wait after 7200 frames if game time stands still.
  for (const LinkEnd& row : table) {
    // Frames until the link's end time is reached (game time: a pause would hold it).
    for (int guard = 0; game.engine.time().time + 1e-6 < start + row.at && guard < 60 * 120;
         ++guard)
      game.frames(1);
    // Missing objects stay in the list as null, so index i means the same object here and in
    // row.poses.
    std::vector<fz::GameObject*> objects;
    for (const Pose& pose : row.poses) {
      objects.push_back(game.find(pose.object));
      if (!objects.back())
        ADD_FAILURE() << placeOf(row.link, pose) << " is not in the scene";
      else
        checkMotion(row.link, pose, *objects.back());
    }
    auto allSwitched = [&] {
      for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i] && !switchesAsExpected(*objects[i], row.poses[i])) return false;
      return true;
    };
    // Motion has been read already, so these frames can't blur it for this row. They stop as soon
    // as all the switches match in the same frame.
    for (int grace = 0; grace < kSwitchFrames && !allSwitched(); ++grace) game.frames(1);
    for (size_t i = 0; i < objects.size(); ++i)
      if (objects[i]) checkSwitches(placeOf(row.link, row.poses[i]), *objects[i], row.poses[i]);
  }
}

}  // namespace testing_support
