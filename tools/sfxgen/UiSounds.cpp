// Button, slide and switch sounds: short, soft and never sharp enough to startle.
#include "sfxgen/Noise.h"
#include "sfxgen/Recipes.h"
#include "sfxgen/Tone.h"

namespace fz::sfxgen::recipes {

Clip clicked(Random& random) {
  Clip clip(0.09);
  Tone pop;
  const double pitch = random.range(0.97, 1.03);
  pop.hz = glide(1300.0 * pitch, 520.0 * pitch, 0.025);
  pop.envelope = Envelope::struck(0.0008, 0.012, 0.08);
  pop.partials = {{1.0, 1.0}, {2.0, 0.2}};
  pop.brightnessDecay = 60.0;
  addTone(clip, 0.0, pop);

  Noise snap;
  snap.hz = constant(3400.0 * pitch);
  snap.q = 1.2;
  snap.envelope = Envelope::struck(0.0003, 0.0025, 0.02);
  snap.gain = 0.6;
  addNoise(clip, random, 0.0, snap);
  return clip;
}

Clip whooshIn(Random& random) {
  Clip clip(0.45);
  Noise air;
  air.hz = glide(350.0, 3200.0, 0.4);
  air.q = 1.4;
  air.level = wobble(0.15, 9.0, 23.0, random.range(0, 6.28), random.range(0, 6.28));
  air.envelope = Envelope{0.32, 0.05, 0.0, 0.43, 0.06};
  addNoise(clip, random, 0.0, air);

  Tone rise;
  rise.hz = glide(220.0, 660.0, 0.38);
  rise.envelope = Envelope{0.3, 0.06, 0.0, 0.42, 0.06};
  rise.gain = 0.12;
  addTone(clip, 0.0, rise);
  return clip;
}

Clip whooshOut(Random& random) {
  Clip clip(0.45);
  Noise air;
  air.hz = glide(3200.0, 320.0, 0.4);
  air.q = 1.4;
  air.level = wobble(0.15, 9.0, 23.0, random.range(0, 6.28), random.range(0, 6.28));
  air.envelope = Envelope{0.04, 0.13, 0.0, 0.44, 0.1};
  addNoise(clip, random, 0.0, air);

  Tone fall;
  fall.hz = glide(620.0, 200.0, 0.38);
  fall.envelope = Envelope{0.03, 0.12, 0.0, 0.42, 0.1};
  fall.gain = 0.1;
  addTone(clip, 0.0, fall);
  return clip;
}

Clip assetMove(Random& random) {
  Clip clip(0.3);
  Noise swish;
  swish.hz = glide(700.0, 1500.0, 0.25);
  swish.q = 0.9;
  swish.envelope = Envelope{0.09, 0.07, 0.0, 0.28, 0.06};
  addNoise(clip, random, 0.0, swish);

  Noise slide;
  slide.shape = FilterShape::LowPass;
  slide.hz = constant(520.0);
  slide.envelope = Envelope{0.06, 0.1, 0.0, 0.28, 0.08};
  slide.gain = 0.5;
  addNoise(clip, random, 0.0, slide);
  return clip;
}

Clip selection(Random& random) {
  Clip clip(0.19);
  Noise swipe;
  swipe.hz = glide(1800.0, 5200.0, 0.1);
  swipe.q = 1.5;
  swipe.envelope = Envelope{0.04, 0.03, 0.0, 0.12, 0.04};
  addNoise(clip, random, 0.0, swipe);
  addTinkle(clip, 0.095, 2400.0 * random.range(0.98, 1.02), 0.35, 0.02);
  return clip;
}

Clip playButton(Random& random) {
  Clip clip(0.22);
  const double tune = random.range(0.995, 1.005);
  auto blip = [&](double at, double hz) {
    Tone tone;
    tone.hz = glide(hz * 0.95, hz, 0.01);
    tone.envelope = Envelope{0.002, 0.05, 0.0, 0.08, 0.025};
    tone.partials = {{1.0, 1.0}, {2.0, 0.3}, {3.0, 0.12}};
    tone.brightnessDecay = 20.0;
    addTone(clip, at, tone);
  };
  blip(0.0, 987.8 * tune);    // B5
  blip(0.07, 1318.5 * tune);  // E6, a fourth up: "go!"
  return clip;
}

Clip switchClack(Random& random) {
  Clip clip(0.14);
  addClack(clip, random, 0.0, 1.0);
  return clip;
}

Clip flyBack(Random& random) {
  // An item no place took glides home: a soft, round "boo-oop" falling a sixth, never a buzz,
  // with a breath of air under it for the flight.
  Clip clip(0.42);
  const double tune = random.range(0.99, 1.01);
  auto hum = [&](double at, double fromHz, double toHz, double gain) {
    Tone tone;
    tone.hz = glide(fromHz * tune, toHz * tune, 0.09);
    tone.envelope = Envelope{0.012, 0.12, 0.0, 0.22, 0.06};
    tone.partials = {{1.0, 1.0}, {2.0, 0.12}};
    tone.brightnessDecay = 25.0;
    tone.gain = gain;
    addTone(clip, at, tone);
  };
  hum(0.0, 783.99, 659.26, 1.0);   // G5 sliding to E5
  hum(0.15, 587.33, 523.25, 0.8);  // D5 settling on C5: home

  Noise air;
  air.shape = FilterShape::LowPass;
  air.hz = glide(1800.0, 500.0, 0.35);
  air.envelope = Envelope{0.05, 0.12, 0.0, 0.38, 0.08};
  air.gain = 0.12;
  addNoise(clip, random, 0.0, air);
  return clip;
}

Clip notYet(Random& random) {
  // A press on something whose turn has not come: a soft, round "uh-uh", two hummed notes
  // falling a small third, that says "wait" without scolding. Slow attacks, no click, no buzz.
  Clip clip(0.34);
  const double tune = random.range(0.99, 1.01);
  auto hum = [&](double at, double hz, double gain) {
    Tone tone;
    tone.hz = glide(hz * 1.02 * tune, hz * tune, 0.05);  // leans onto the note, as a voice does
    tone.envelope = Envelope{0.025, 0.08, 0.35, 0.13, 0.05};
    tone.partials = {{1.0, 1.0}, {2.0, 0.15}, {3.0, 0.05}};
    tone.brightnessDecay = 12.0;
    tone.gain = gain;
    addTone(clip, at, tone);
  };
  hum(0.0, 523.25, 1.0);   // C5
  hum(0.17, 440.0, 0.85);  // A4
  return clip;
}

void addClack(Clip& clip, Random& random, double at, double pitch) {
  // The lever leaves its stop, then snaps onto the other one a moment later.
  const double contacts[2][3] = {{0.0, 2800.0, 320.0}, {0.028, 1900.0, 210.0}};
  for (const auto& [delay, snapHz, bodyHz] : contacts) {
    Noise snap;
    snap.hz = constant(snapHz * pitch * random.range(0.97, 1.03));
    snap.q = 1.4;
    snap.envelope = Envelope::struck(0.0003, 0.004, 0.035);
    snap.gain = 0.9;
    addNoise(clip, random, at + delay, snap);

    Tone body;
    body.hz = constant(bodyHz * pitch);
    body.partials = {{1.0, 1.0}, {2.3, 0.5}, {4.1, 0.3}};
    body.brightnessDecay = 80.0;
    body.envelope = Envelope::struck(0.0005, 0.015, 0.07);
    body.gain = 0.5;
    addTone(clip, at + delay, body);
  }
}

void addTinkle(Clip& clip, double at, double hz, double gain, double decay) {
  Tone bell;
  bell.hz = constant(hz);
  bell.partials = {{1.0, 1.0}, {2.76, 0.25}, {5.4, 0.08}};  // a small bar's inharmonic modes
  bell.brightnessDecay = 0.5 / decay;
  bell.envelope = Envelope::struck(0.010, decay, 3.0 * decay);  // struck softly, no crack
  bell.gain = gain;
  addTone(clip, at, bell);
}

}  // namespace fz::sfxgen::recipes
