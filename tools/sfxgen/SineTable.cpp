/*
 * Looks sines up in a table built on first use: the phase is cut to one turn and scaled to 4096
 * steps, then the two neighbouring points are blended.
 */
#include "sfxgen/SineTable.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace fz::sfxgen {

namespace {
constexpr std::size_t kPoints = 4096;

// The extra point closes the turn, so index + 1 stays valid at the last step, 4095.
const std::array<double, kPoints + 1>& table() {
  static const std::array<double, kPoints + 1> values = [] {
    std::array<double, kPoints + 1> filled{};
    for (std::size_t i = 0; i <= kPoints; ++i) {
      filled[i] = std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / kPoints);
    }
    return filled;
  }();
  return values;
}
}  // namespace

double SineTable::at(double cycles) {
  // floor also folds negative phases: -0.25 becomes 0.75.
  const double turn = cycles - std::floor(cycles);
  const double position = turn * kPoints;
  const auto index = static_cast<std::size_t>(position);
  const double fraction = position - static_cast<double>(index);
  const auto& values = table();
  if (index >= kPoints) return values[0];  // a turn that rounded up to exactly one
  return values[index] + (values[index + 1] - values[index]) * fraction;
}

}  // namespace fz::sfxgen
