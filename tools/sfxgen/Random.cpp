/*
 * Steps a 64-bit state in next() and scrambles its old value into 32 bits; the other methods each
 * build on one such draw.
 */
#include "sfxgen/Random.h"

#include <cmath>

namespace fz::sfxgen {

// The low bit keeps the increment odd, which the generator needs for its full period.
Random::Random(std::uint64_t seed) : increment_((seed << 1u) | 1u) {
  next();
  state_ += seed ^ 0x853c49e6748fea9bULL;
  next();
}

std::uint32_t Random::next() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  // The mask turns a left shift by 32, undefined and reached when rotation is 0, into a shift by
  // 0.
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

double Random::uniform() {
  return next() * (1.0 / 4294967296.0);
}

double Random::bipolar() {
  return uniform() * 2.0 - 1.0;
}

double Random::range(double low, double high) {
  return low + (high - low) * uniform();
}

int Random::index(int count) {
  return static_cast<int>(uniform() * static_cast<double>(count)) % count;
}

double Random::gapAt(double ratePerSecond) {
  // 1 - uniform() lies in (0, 1], so the logarithm never meets zero.
  return -std::log(1.0 - uniform()) / ratePerSecond;
}

}  // namespace fz::sfxgen
