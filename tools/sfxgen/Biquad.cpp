/*
 * Derives the coefficients of a second-order filter in tune() and runs samples through them in
 * process(). The delay state z1_ and z2_ is touched only by process(), so samples must arrive in
 * order, and re-tuning swaps the coefficients without losing history.
 */
#include "sfxgen/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sfxgen/Clip.h"

namespace fz::sfxgen {

void Biquad::tune(FilterShape shape, double hz, double q) {
  // At 44100 Hz the ceiling is 19845 Hz, so a sweep asking for 30000 Hz is tuned to 19845.
  const double nyquistGuard = 0.45 * Clip::kSampleRate;
  const double omega =
      2.0 * std::numbers::pi * std::clamp(hz, 10.0, nyquistGuard) / Clip::kSampleRate;
  const double alpha = std::sin(omega) / (2.0 * std::max(q, 0.05));
  const double cosine = std::cos(omega);
  double b0 = 0.0, b1 = 0.0, b2 = 0.0;
  switch (shape) {
    case FilterShape::LowPass:
      b0 = b2 = (1.0 - cosine) / 2.0;
      b1 = 1.0 - cosine;
      break;
    case FilterShape::HighPass:
      b0 = b2 = (1.0 + cosine) / 2.0;
      b1 = -(1.0 + cosine);
      break;
    case FilterShape::BandPass:
      b0 = alpha;
      b2 = -alpha;
      break;
  }
  const double a0 = 1.0 + alpha;
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2.0 * cosine / a0;
  a2_ = (1.0 - alpha) / a0;
}

float Biquad::process(float input) {
  const double output = b0_ * input + z1_;
  // Needs the z2_ of the previous sample, so it must run before z2_ is overwritten.
  z1_ = b1_ * input - a1_ * output + z2_;
  z2_ = b2_ * input - a2_ * output;
  return static_cast<float>(output);
}

}  // namespace fz::sfxgen
