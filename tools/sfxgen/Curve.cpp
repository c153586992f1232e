/*
 * Builds the curves as closures that own their parameters, so a curve can outlive the call that
 * made it. glide() is a path() of two points.
 */
#include "sfxgen/Curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fz::sfxgen {

Curve constant(double value) {
  return [value](double) { return value; };
}

Curve glide(double from, double to, double seconds) {
  return path({{0.0, from}, {seconds, to}});
}

Curve path(std::vector<std::pair<double, double>> points) {
  return [points = std::move(points)](double t) {
    if (points.empty()) return 0.0;
    if (t <= points.front().first) return points.front().second;
    // Finds the first point later than t, so the times must ascend.
    for (std::size_t i = 1; i < points.size(); ++i) {
      const auto& [endTime, endValue] = points[i];
      if (t < endTime) {
        const auto& [startTime, startValue] = points[i - 1];
        const double progress = (t - startTime) / (endTime - startTime);
        // Equal times give equal ratios: from 200 to 800, halfway is 400, not 500.
        return startValue * std::pow(endValue / startValue, progress);
      }
    }
    return points.back().second;
  };
}

Curve wobble(double depth, double slowHz, double fastHz, double phaseA, double phaseB) {
  return [=](double t) {
    const double turn = 2.0 * std::numbers::pi * t;
    // The weights add up to 1, so a depth of 0.1 stays within 0.9 to 1.1.
    return 1.0 + depth * (0.6 * std::sin(turn * slowHz + phaseA) +
                          0.4 * std::sin(turn * fastHz + phaseB));
  };
}

}  // namespace fz::sfxgen
