#pragma once
#include <cstdint>

namespace fz::sfxgen {

// A small PCG32 generator. The synthesiser owns its randomness so that a seed gives the same
// bytes on every machine and standard library (std::uniform_*_distribution does not promise
// that).
class Random {
 public:
  explicit Random(std::uint64_t seed);

  std::uint32_t next();
  // Uniform in [0, 1).
  double uniform();
  // Uniform in [-1, 1): white noise.
  double bipolar();
  // Uniform in [low, high).
  double range(double low, double high);
  // Uniform over 0 .. count - 1; count must be positive.
  int index(int count);
  // Waiting time to the next event of a process with `ratePerSecond` events a second.
  double gapAt(double ratePerSecond);

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;
};

}  // namespace fz::sfxgen
