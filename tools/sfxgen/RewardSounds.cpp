// Rewards and effects: the end jingle, pops, sparkles, the fanfare, fireworks and the lights.
#include <algorithm>

#include "sfxgen/Noise.h"
#include "sfxgen/Recipes.h"
#include "sfxgen/Tone.h"

namespace fz::sfxgen::recipes {

namespace {
// A soft mallet on a wooden bar: warm, with a quick bright edge.
Tone mallet(double hz, double decay, double length) {
  Tone tone;
  tone.hz = constant(hz);
  tone.partials = {{1.0, 1.0}, {2.0, 0.4}, {3.0, 0.15}, {4.0, 0.06}};
  // Higher overtones fade faster, on top of the envelope: after 0.1 s the second is down to
  // e^-0.6, about 0.55 of its level, and the fourth to e^-1.8, about 0.17.
  tone.brightnessDecay = 6.0;
  tone.envelope = Envelope::struck(0.003, decay, length);
  return tone;
}

// A round, friendly brass voice: many harmonics, softened toward the top.
Tone horn(double hz, double length) {
  Tone tone;
  // Scoops up to the note from 1.5 % flat, about 26 cents.
  tone.hz = glide(hz * 0.985, hz, 0.03);
  // A new Tone already holds a fundamental; left in, it would double up with the first harmonic
  // pushed below.
  tone.partials.clear();
  // Gains run 0.85, 0.25, 0.139 and so on down to 0.0625 at n = 8; the constant 0.05 keeps the top
  // harmonics from all but vanishing.
  for (int n = 1; n <= 8; ++n)
    tone.partials.push_back({static_cast<double>(n), 0.8 / n / n + 0.05});
  tone.vibratoHz = 5.5;
  tone.vibratoCents = 9.0;
  tone.envelope = Envelope{0.025, 0.4, 0.65, length, 0.12};
  return tone;
}

void addCrackles(Clip& clip, Random& random, double from, double until, double ratePerSecond,
                 double gain) {
  // Gaps are random, so only the average count is fixed: 30 a second from 0.39 to 1.6 s gives
  // about 36. The number of draws varies too, so a new span or rate also shifts whatever the
  // caller draws from this stream afterwards.
  for (double at = from + random.gapAt(ratePerSecond); at < until;
       at += random.gapAt(ratePerSecond)) {
    Noise crackle;
    crackle.hz = constant(random.range(2000.0, 6500.0));
    crackle.q = 1.5;
    crackle.envelope = Envelope::struck(0.0002, random.range(0.002, 0.006), 0.025);
    crackle.gain = gain * random.range(0.3, 1.0);
    addNoise(clip, random, at, crackle);
  }
}
}  // namespace

Clip play(Random& random) {
  Clip clip(1.5);
  const double step = random.range(0.105, 0.115);
  const int arpeggio[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) {
    Tone note = mallet(noteHz(arpeggio[i]), 0.3, 0.45);
    note.gain = 0.55;
    addTone(clip, i * step, note);
  }
  // Four steps plus a short breath, 0.45 to 0.49 s depending on the drawn step. The chord and root
  // last 1.5 - landing, so they end with the clip.
  const double landing = 4.0 * step + 0.03;
  for (int midi : {72, 84, 88, 91}) {  // C major, wide and bright
    Tone note = mallet(noteHz(midi), 0.45, 1.5 - landing);
    note.vibratoHz = 5.5;
    note.vibratoCents = 6.0;
    note.gain = 0.35;
    addTone(clip, landing, note);
  }
  Tone root = mallet(noteHz(60), 0.5, 1.5 - landing);
  root.gain = 0.4;
  addTone(clip, landing, root);
  for (int i = 0; i < 5; ++i) {
    addTinkle(clip, landing + 0.06 + i * 0.07, noteHz(96 + 2 * (i % 3)) * random.range(0.99, 1.01),
              0.12, 0.08);
  }
  return clip;
}

Clip pop(Random& random) {
  Clip clip(0.16);
  const double pitch = random.range(0.92, 1.08);
  Tone bubble;
  // One factor scales both ends of the glide, so the pop varies in pitch but sweeps the same
  // interval.
  bubble.hz = glide(380.0 * pitch, 1500.0 * pitch, 0.035);
  bubble.envelope = Envelope{0.001, 0.03, 0.0, 0.14, 0.04};
  addTone(clip, 0.0, bubble);

  Noise burst;
  burst.hz = constant(1800.0);
  burst.q = 1.0;
  burst.envelope = Envelope::struck(0.0002, 0.002, 0.015);
  burst.gain = 0.5;
  addNoise(clip, random, 0.0, burst);
  return clip;
}

Clip sparkle(Random& random) {
  Clip clip(1.0);
  const int pentatonic[] = {84, 86, 88, 91, 93, 96, 98, 100, 103};
  for (int i = 0; i < 11; ++i) {
    // Integer steps climb from 0 at i = 0 to 8 at i = 10, then stray by -1, 0 or 1: i = 4 gives 3,
    // so 2 to 4. The ends can reach -1 and 9, hence the min here and the max at the lookup.
    const int rising = std::min(8, i * 8 / 10 + random.index(3) - 1);
    const double at = i * 0.055 + random.range(0.0, 0.02);
    addTinkle(clip, at, noteHz(pentatonic[std::max(0, rising)]), 0.9 - 0.05 * i, 0.11);
  }
  Noise air;
  air.shape = FilterShape::HighPass;
  air.hz = constant(7000.0);
  air.envelope = Envelope{0.25, 0.25, 0.0, 0.95, 0.3};
  air.gain = 0.08;
  addNoise(clip, random, 0.0, air);
  return clip;
}

Clip celebration(Random& random) {
  const double length = 2.0;
  Clip clip(length);
  const int fanfare[] = {67, 72, 76};  // G4 C5 E5, then the held chord
  const double step = 0.13;
  for (int i = 0; i < 3; ++i) {
    // Each note lasts 0.14 s against a 0.13 s step, so neighbours overlap slightly instead of
    // leaving gaps.
    Tone note = horn(noteHz(fanfare[i]), 0.14);
    note.gain = 0.45;
    addTone(clip, i * step, note);
  }
  const double held = 3.0 * step;
  for (int midi : {72, 76, 79}) {  // C5 E5 G5
    Tone note = horn(noteHz(midi), 1.1);
    note.gain = midi == 79 ? 0.45 : 0.3;
    addTone(clip, held, note);
  }
  Tone thump;
  thump.hz = glide(110.0, 50.0, 0.08);
  thump.envelope = Envelope::struck(0.002, 0.1, 0.3);
  thump.gain = 0.5;
  addTone(clip, held, thump);

  addCrackles(clip, random, held, 1.6, 30.0, 0.35);
  const int chordTones[] = {91, 96, 100, 103};  // G6 C7 E7 G7 over the held chord
  for (int i = 0; i < 8; ++i) {
    // The last chime starts by 1.49 s and rings for 0.36 s, so it ends inside the 2 s clip.
    const double at = held + 0.15 + i * 0.13 + random.range(0.0, 0.04);
    addTinkle(clip, at, noteHz(chordTones[random.index(4)]), 0.2, 0.12);
  }
  return clip;
}

Clip boom(Random& random) {
  const double length = 1.4;
  Clip clip(length);
  Tone thump;
  thump.hz = glide(95.0, 38.0, 0.25);
  thump.partials = {{1.0, 1.0}, {2.0, 0.2}};
  thump.envelope = Envelope{0.002, 0.35, 0.0, 1.2, 0.3};
  addTone(clip, 0.0, thump);

  Noise blast;
  blast.shape = FilterShape::LowPass;
  blast.hz = glide(3000.0, 180.0, 0.5);
  blast.envelope = Envelope{0.002, 0.25, 0.0, 1.2, 0.3};
  blast.gain = 0.8;
  addNoise(clip, random, 0.0, blast);

  addCrackles(clip, random, 0.25, 1.15, 45.0, 0.25);
  // Comes after every layer is mixed, so thump, blast and crackles are shaped together; a layer
  // added below this line would miss it.
  clip.saturate(1.5);
  return clip;
}

Clip whoosh(Random& random) {
  Clip clip(0.7);
  const Curve sweep = path({{0.0, 300.0}, {0.35, 2600.0}, {0.68, 500.0}});
  // Shared by both layers, so the sweeping air and the low body swell and fade as one.
  const Envelope swell{0.33, 0.15, 0.0, 0.68, 0.15};
  Noise air;
  air.hz = sweep;
  air.q = 1.6;
  air.level = wobble(0.12, 11.0, 27.0, random.range(0, 6.28), random.range(0, 6.28));
  air.envelope = swell;
  addNoise(clip, random, 0.0, air);

  Noise body;
  body.shape = FilterShape::LowPass;
  body.hz = constant(600.0);
  body.envelope = swell;
  body.gain = 0.4;
  addNoise(clip, random, 0.0, body);
  return clip;
}

Clip lightOn(Random& random) {
  Clip clip(0.35);
  addClack(clip, random, 0.0, 1.2);
  Tone glow;
  glow.hz = glide(420.0, 1250.0, 0.12);
  glow.partials = {{1.0, 1.0}, {2.0, 0.3}, {3.0, 0.1}};
  glow.envelope = Envelope{0.01, 0.15, 0.0, 0.3, 0.08};
  glow.gain = 0.6;
  // Starts between the clack's two contacts, at 0 and 0.028 s, so the glow begins inside the click
  // rather than after it.
  addTone(clip, 0.02, glow);
  return clip;
}

Clip lightOff(Random& random) {
  Clip clip(0.35);
  addClack(clip, random, 0.0, 1.0);
  Tone fade;
  // Falls where lightOn rises, which tells the two apart.
  fade.hz = glide(1100.0, 280.0, 0.18);
  fade.partials = {{1.0, 1.0}, {2.0, 0.25}};
  fade.envelope = Envelope{0.005, 0.12, 0.0, 0.3, 0.08};
  fade.gain = 0.55;
  addTone(clip, 0.02, fade);
  return clip;
}

}  // namespace fz::sfxgen::recipes
