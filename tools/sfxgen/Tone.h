#pragma once
#include <cmath>
#include <vector>

#include "sfxgen/Clip.h"
#include "sfxgen/Curve.h"
#include "sfxgen/Envelope.h"

namespace fz::sfxgen {

// One overtone of a tone: a multiple of the played pitch and its level.
struct Partial {
  double ratio = 1.0;
  double gain = 1.0;
};

// A pitched voice built from sine partials. Partials that would pass the Nyquist limit are
// left out, so sweeps never alias.
struct Tone {
  Curve hz = constant(440.0);
  Envelope envelope;
  std::vector<Partial> partials{{1.0, 1.0}};
  // Extra fall per second for each partial above the first, times (ratio - 1): the upper
  // overtones of a struck bar or a plucked string die sooner than the fundamental.
  double brightnessDecay = 0.0;
  double vibratoHz = 0.0;
  double vibratoCents = 0.0;
  double gain = 1.0;
};

void addTone(Clip& clip, double startSeconds, const Tone& tone, Edge edge = Edge::Cut);

// The pitch of a MIDI note number, equally tempered about A4 (note 69) at 440 Hz.
inline double noteHz(int midiNote) {
  return 440.0 * std::exp2((midiNote - 69) / 12.0);
}

}  // namespace fz::sfxgen
