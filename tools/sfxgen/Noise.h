#pragma once

#include "sfxgen/Biquad.h"
#include "sfxgen/Clip.h"
#include "sfxgen/Curve.h"
#include "sfxgen/Envelope.h"
#include "sfxgen/Random.h"

namespace fz::sfxgen {

// A burst or bed of white noise through a (possibly sweeping) filter: whooshes, hiss, splashes
// and the snap of a click.
struct Noise {
  FilterShape shape = FilterShape::BandPass;
  Curve hz = constant(1000.0);
  double q = 0.7;
  Curve level = constant(1.0);
  Envelope envelope;
  double gain = 1.0;
};

void addNoise(Clip& clip, Random& random, double startSeconds, const Noise& noise,
              Edge edge = Edge::Cut);

}  // namespace fz::sfxgen
