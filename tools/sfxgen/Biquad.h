#pragma once

namespace fz::sfxgen {

enum class FilterShape { LowPass, HighPass, BandPass };

// A second-order filter after the well-known audio-EQ cookbook. It may be re-tuned every few
// samples for sweeps; its state carries over so a sweep stays smooth.
class Biquad {
 public:
  // The band-pass has a peak gain of one; `q` sets the resonance or the band's narrowness.
  void tune(FilterShape shape, double hz, double q);
  float process(float input);

 private:
  double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double z1_ = 0.0, z2_ = 0.0;
};

}  // namespace fz::sfxgen
