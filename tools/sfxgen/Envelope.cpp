/*
 * Computes a voice's gain at a moment as the product of rise, body and closing fade, with struck()
 * and held() choosing the parameters.
 */
#include "sfxgen/Envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fz::sfxgen {

namespace {
double raisedCosine(double progress) {
  return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(progress, 0.0, 1.0));
}
}  // namespace

Envelope Envelope::struck(double attack, double decay, double length) {
  // The fade is 30 % of the length, at most 0.05 s: 0.1 s gives 0.03.
  return Envelope{attack, decay, 0.0, length, std::min(length * 0.3, 0.05)};
}

Envelope Envelope::held(double attack, double length, double release) {
  // With sustain at 1 the exponential term vanishes, so the decay value has no audible effect.
  return Envelope{attack, 1.0, 1.0, length, release};
}

double Envelope::at(double t) const {
  if (t < 0.0 || t >= length) return 0.0;
  const double rise = t < attack ? raisedCosine(t / attack) : 1.0;
  const double body = sustain + (1.0 - sustain) * std::exp(-std::max(0.0, t - attack) / decay);
  const double untilEnd = length - t;
  const double fall = untilEnd < release ? raisedCosine(untilEnd / release) : 1.0;
  return rise * body * fall;
}

}  // namespace fz::sfxgen
