// Sounds of the lab bench: pouring, fizzing powder, the glue gun, the bulb and the boiling pot.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "sfxgen/Noise.h"
#include "sfxgen/Recipes.h"
#include "sfxgen/Tone.h"

namespace fz::sfxgen::recipes {

namespace {
// Loops are rendered this much longer than their period; the overhang becomes the cross-fade.
constexpr double kLoopOverhang = 0.25;

Curve randomWobble(Random& random, double depth, double slowHz, double fastHz) {
  return wobble(depth, slowHz, fastHz, random.range(0.0, 6.283), random.range(0.0, 6.283));
}
}  // namespace

void addBubble(Clip& clip, double at, double hz, double rise, double decay, double gain) {
  Tone bubble;
  bubble.hz = glide(hz, hz * rise, decay * 1.5);
  bubble.envelope = Envelope::struck(0.001, decay, decay * 3.0);
  bubble.gain = gain;
  addTone(clip, at, bubble);
}

Clip fill(Random& random) {
  const double period = 2.0;
  const double rendered = period + kLoopOverhang;
  Clip clip(rendered);

  Noise stream;
  stream.shape = FilterShape::LowPass;
  stream.hz = constant(900.0);
  stream.level = randomWobble(random, 0.2, 0.7, 1.9);
  stream.envelope = Envelope::held(0.0, rendered, 0.0);
  stream.gain = 0.5;
  addNoise(clip, random, 0.0, stream);

  Noise splash;
  splash.hz = constant(2100.0);
  splash.q = 0.8;
  splash.level = randomWobble(random, 0.35, 1.3, 3.7);
  splash.envelope = stream.envelope;
  splash.gain = 0.22;
  addNoise(clip, random, 0.0, splash);

  // A pour is a stream of small bubbles closing in the liquid.
  for (double at = random.gapAt(45.0); at < rendered; at += random.gapAt(45.0)) {
    const double size = random.uniform();
    addBubble(clip, at, 420.0 + 1100.0 * (1.0 - size), random.range(1.4, 1.9), 0.008 + 0.03 * size,
              random.range(0.08, 0.3));
  }
  return clip.foldIntoLoop(Clip::samplesFor(period));
}

Clip powder(Random& random) {
  const double period = 2.0;
  const double rendered = period + kLoopOverhang;
  Clip clip(rendered);

  Noise hiss;
  hiss.shape = FilterShape::HighPass;
  hiss.hz = constant(4500.0);
  hiss.level = randomWobble(random, 0.25, 0.9, 2.3);
  hiss.envelope = Envelope::held(0.0, rendered, 0.0);
  hiss.gain = 0.3;
  addNoise(clip, random, 0.0, hiss);

  // The crackle of grains meeting liquid: many tiny bright bursts of uneven strength.
  for (double at = random.gapAt(260.0); at < rendered; at += random.gapAt(260.0)) {
    Noise grain;
    grain.hz = constant(random.range(3000.0, 9000.0));
    grain.q = 2.0;
    grain.envelope = Envelope::struck(0.0002, random.range(0.0015, 0.004), 0.015);
    const double strength = random.uniform();
    grain.gain = 0.15 + 0.9 * strength * strength;
    addNoise(clip, random, at, grain);
  }
  for (double at = random.gapAt(40.0); at < rendered; at += random.gapAt(40.0)) {
    addBubble(clip, at, random.range(2000.0, 5000.0), 1.3, 0.005, 0.12);
  }
  return clip.foldIntoLoop(Clip::samplesFor(period));
}

Clip glue(Random& random) {
  const double length = 1.0;
  Clip clip(length);
  addClack(clip, random, 0.0, 1.6);  // the trigger

  // The motor: a buzzy sawtooth-like tone that spins up and wobbles.
  Tone motor;
  motor.hz = glide(96.0, random.range(114.0, 122.0), 0.12);
  motor.partials.clear();
  for (int n = 1; n <= 14; ++n) {
    motor.partials.push_back({static_cast<double>(n), std::exp(-n / 6.0) / n});
  }
  motor.vibratoHz = 7.0;
  motor.vibratoCents = 18.0;
  motor.envelope = Envelope::held(0.05, length - 0.04, 0.15);
  motor.gain = 0.6;
  addTone(clip, 0.02, motor);

  // The squelch of hot glue pushed through the nozzle, rippling with the motor.
  Noise squelch;
  squelch.hz = glide(500.0, 900.0, 0.9);
  squelch.q = 3.0;
  squelch.level = [](double t) { return 0.6 + 0.4 * std::sin(2.0 * std::numbers::pi * 24.0 * t); };
  squelch.envelope = Envelope::held(0.08, length - 0.06, 0.2);
  squelch.gain = 0.35;
  addNoise(clip, random, 0.04, squelch);
  return clip;
}

Clip bulb(Random& random) {
  Clip clip(0.9);
  Noise spark;
  spark.hz = constant(4000.0);
  spark.q = 1.0;
  spark.envelope = Envelope::struck(0.0003, 0.003, 0.02);
  spark.gain = 0.25;
  addNoise(clip, random, 0.0, spark);

  Tone ding;
  ding.hz = glide(520.0, 1318.5, 0.07);  // up to E6 as the filament glows
  ding.partials = {{1.0, 1.0}, {2.0, 0.35}, {3.0, 0.18}, {4.2, 0.08}};
  ding.brightnessDecay = 4.0;
  ding.envelope = Envelope{0.003, 0.3, 0.0, 0.88, 0.2};
  ding.gain = 0.8;
  addTone(clip, 0.0, ding);

  Tone shimmer;
  shimmer.hz = constant(2637.0);
  shimmer.vibratoHz = 6.0;
  shimmer.vibratoCents = 8.0;
  shimmer.envelope = Envelope{0.02, 0.2, 0.0, 0.8, 0.2};
  shimmer.gain = 0.2;
  addTone(clip, 0.06, shimmer);
  return clip;
}

Clip boil(Random& random) {
  const double length = 2.0;
  Clip clip(length);
  Noise rumble;
  rumble.shape = FilterShape::LowPass;
  rumble.hz = constant(220.0);
  rumble.level = randomWobble(random, 0.3, 1.1, 2.9);
  rumble.envelope = Envelope::held(0.35, length, 0.4);
  rumble.gain = 0.5;
  addNoise(clip, random, 0.0, rumble);

  // Bubbles come faster as the pot gets going, and the whole thing swells in and out.
  auto rate = [&](double t) { return 12.0 + 18.0 * t / length; };
  auto swell = [&](double t) {
    return std::clamp(std::min(t / 0.3, (length - t) / 0.3), 0.0, 1.0);
  };
  for (double at = random.gapAt(rate(0.0)); at < length - 0.1; at += random.gapAt(rate(at))) {
    const double size = random.uniform();
    addBubble(clip, at, 140.0 + 380.0 * (1.0 - size), random.range(1.3, 1.7), 0.025 + 0.035 * size,
              random.range(0.25, 0.7) * swell(at));
  }
  return clip;
}

}  // namespace fz::sfxgen::recipes
