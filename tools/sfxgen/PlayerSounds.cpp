// The effect player's extra clips: a second cheer, a twinkle, and the small everyday sounds its
// voice-over slots stand for (a brush's swish, a splash of water, a plucked leaf).
#include "sfxgen/Noise.h"
#include "sfxgen/Recipes.h"
#include "sfxgen/Tone.h"

namespace fz::sfxgen::recipes {

namespace {
// A glockenspiel-like bar: bright, round, quickly fading overtones.
Tone bell(double hz, double decay, double length) {
  Tone tone;
  tone.hz = constant(hz);
  tone.partials = {{1.0, 1.0}, {2.76, 0.35}, {5.4, 0.12}};
  tone.brightnessDecay = 8.0;
  tone.envelope = Envelope::struck(0.002, decay, length);
  return tone;
}
}  // namespace

// "Hooray!": a quick run up a major chord, a bright held chord and a shower of tinkles.
Clip hooray(Random& random) {
  const double length = 1.8;
  Clip clip(length);
  const int run[] = {60, 64, 67, 72, 76};  // C4 E4 G4 C5 E5
  const double step = 0.075;
  for (int i = 0; i < 5; ++i) {
    Tone note = bell(noteHz(run[i]), 0.2, 0.3);
    note.gain = 0.4;
    addTone(clip, i * step, note);
  }
  const double held = 5.0 * step;
  for (int midi : {72, 76, 79, 84}) {
    Tone note = bell(noteHz(midi), 0.6, length - held);
    note.vibratoHz = 6.0;
    note.vibratoCents = 8.0;
    note.gain = 0.3;
    addTone(clip, held, note);
  }
  for (int i = 0; i < 10; ++i) {
    const double at = held + 0.05 + i * 0.1 + random.range(0.0, 0.03);
    addTinkle(clip, at, noteHz(91 + 5 * random.index(3)), 0.15, 0.09);
  }
  return clip;
}

// Three little bells stepping up.
Clip twinkle(Random& random) {
  Clip clip(0.6);
  const int notes[] = {88, 93, 100};  // E6 A6 E7
  for (int i = 0; i < 3; ++i)
    addTinkle(clip, i * 0.09 + random.range(0.0, 0.01), noteHz(notes[i]), 0.8 - 0.15 * i, 0.1);
  return clip;
}

// A soft brush stroke: air swelling and fading, with a gentle rise in pitch.
Clip swish(Random& random) {
  Clip clip(0.45);
  Noise air;
  air.hz = path({{0.0, 1200.0}, {0.2, 4200.0}, {0.44, 2500.0}});
  air.q = 1.2;
  air.level = wobble(0.2, 9.0, 23.0, random.range(0, 6.28), random.range(0, 6.28));
  air.envelope = Envelope{0.12, 0.15, 0.0, 0.44, 0.15};
  addNoise(clip, random, 0.0, air);
  return clip;
}

// A splash of water: a wet burst and a scatter of bubbles.
Clip splash(Random& random) {
  Clip clip(0.8);
  Noise burst;
  burst.shape = FilterShape::LowPass;
  burst.hz = glide(5000.0, 900.0, 0.3);
  burst.envelope = Envelope::struck(0.004, 0.12, 0.5);
  burst.gain = 0.6;
  addNoise(clip, random, 0.0, burst);
  for (int i = 0; i < 14; ++i) {
    const double at = 0.03 + random.range(0.0, 0.6);
    addBubble(clip, at, random.range(500.0, 1400.0), random.range(1.5, 2.5), 0.03, 0.35);
  }
  return clip;
}

// A plucked leaf or a berry set down: a short, round plink.
Clip pluck(Random& random) {
  Clip clip(0.35);
  Tone plink;
  plink.hz = glide(noteHz(79) * random.range(0.98, 1.02), noteHz(76), 0.05);
  plink.partials = {{1.0, 1.0}, {2.0, 0.5}, {3.0, 0.2}};
  plink.brightnessDecay = 12.0;
  plink.envelope = Envelope::struck(0.001, 0.08, 0.33);
  addTone(clip, 0.0, plink);
  return clip;
}

}  // namespace fz::sfxgen::recipes
