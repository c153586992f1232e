#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace testing_support {

class GameHarness;

// Where one object stands once a link of a chain has run: only the parts given are checked.
// Positions are in the object's own coordinates (design pixels under a canvas) for `local`,
// world units for `world`; `angle` is the local rotation about z in degrees.
struct Pose {
  std::string object;  // name or Parent/Child path
  std::optional<fz::Vec3> local = {};
  std::optional<float> localX = {};
  std::optional<float> localY = {};
  std::optional<fz::Vec3> world = {};
  std::optional<float> worldX = {};
  std::optional<float> angle = {};
  std::optional<fz::Vec3> scale = {};
  std::optional<float> fill = {};    // the object's UI image fill amount
  std::optional<bool> shown = {};    // active in the hierarchy
  std::optional<bool> shapeOn = {};  // its trigger shape enabled
};

// One link's end: its label ("1.c"), when it ends in seconds of game time after the step began,
// and the poses it leaves.
struct LinkEnd {
  std::string link;
  double at;
  std::vector<Pose> poses;
};

// Drags `item` onto `target` through the pointer in small steps of the finger, as a child does,
// and lets go; returns the game time of the frame in which a step took the item (its still-usable
// flag cleared, its trigger shape turned off or its Drag gone), or a negative number (with a test
// failure) when no step took it.
double dropForStep(GameHarness& game, const std::string& item, const std::string& target);

// Runs the game on from `since` (the moment the step began: dropForStep's answer, or the scene's
// start) and, at
// each link's end in turn, checks its poses; every mismatch is a test failure naming the link,
// the object and the part. A pose is read in the frame where the link's end time is reached, so
// the tolerances allow for the one frame in which the next link may already have moved it.
// The rows must come in the order of their times.
void expectLinkEnds(GameHarness& game, const std::vector<LinkEnd>& table, double since);

}  // namespace testing_support
