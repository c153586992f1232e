#pragma once

namespace fz::sfxgen {

// Gain over a voice's life: a smooth rise over `attack`, an exponential fall with time constant
// `decay` toward `sustain`, and a smooth fade to silence over the last `release` seconds of
// `length`. Every edge is a raised cosine, so no voice starts or stops with a click.
struct Envelope {
  double attack = 0.002;
  double decay = 0.1;
  double sustain = 0.0;
  double length = 0.5;
  double release = 0.02;

  // A struck or plucked sound: rises fast and dies away.
  static Envelope struck(double attack, double decay, double length);
  // A held sound: rises, stays, and fades out at the end.
  static Envelope held(double attack, double length, double release);

  double at(double t) const;
};

}  // namespace fz::sfxgen
