#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace fz::sfxgen {

// A value over a voice's life (seconds since the voice started): a pitch, a filter cutoff or a
// level.
using Curve = std::function<double(double)>;

Curve constant(double value);
// Exponential glide from `from` to `to` over `seconds`, then holds `to`; exponential because
// pitch and cutoff sweeps sound even that way.
Curve glide(double from, double to, double seconds);
// Exponential glides through (time, value) points, holding the last value.
Curve path(std::vector<std::pair<double, double>> points);
// A slow, irregular wobble around 1 (two sines of random phase), for living textures.
Curve wobble(double depth, double slowHz, double fastHz, double phaseA, double phaseB);

}  // namespace fz::sfxgen
