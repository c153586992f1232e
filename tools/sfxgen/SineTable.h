#pragma once

namespace fz::sfxgen {

// sin(2 pi x) by table and linear interpolation: the synthesiser's inner loop spends nearly all
// its time on sines, and at 4096 points the error (below -120 dB) is far under 16-bit noise.
class SineTable {
 public:
  // `cycles` is the phase in whole turns; any value, though [0, 1) is fastest to reduce.
  static double at(double cycles);
};

}  // namespace fz::sfxgen
