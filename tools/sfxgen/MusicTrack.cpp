/*
 * Composes a melody and mixes it with pad, bass, chord stabs and drums into one looping clip. The
 * constructor writes the melody as notes timed in beats; render() then converts beats to seconds
 * and adds one layer after another. Melody, pad, bass and stabs all take their harmony from
 * chordAt(), so they agree at any beat. Composing and the drums draw from the same random source,
 * so changing the number or order of draws changes everything drawn after them.
 */
#include "sfxgen/MusicTrack.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "sfxgen/Noise.h"
#include "sfxgen/Tone.h"

namespace fz::sfxgen {

namespace {
constexpr int kHalfBars = MusicTrack::kBars * 2;
constexpr double kTrackBeats = MusicTrack::kBars * MusicTrack::kBeatsPerBar;
constexpr int kLowestMelodyNote = 67;   // G4
constexpr int kHighestMelodyNote = 86;  // D6

double secondsAt(double beat) {
  return beat * MusicTrack::kBeatSeconds;
}

bool inCMajor(int midi) {
  constexpr std::array<bool, 12> scale{true,  false, true,  false, true,  true,
                                       false, true,  false, true,  false, true};
  // The index needs a midi number of 0 or more, since % keeps the sign of a negative one.
  return scale[static_cast<std::size_t>(midi % 12)];
}

// Bar-long rhythms in eighths; the endings come to rest so a phrase can breathe.
constexpr std::array<std::string_view, 8> kRhythms{"x.x.x.x.", "xxx.x.x.", "x.xxx.x.", "x..xx.x.",
                                                   "xxxxx.x.", "x.x.xx-.", "x...x.x.", "-.xxx.x."};
// In each ending the last onset is slot 4, held to the bar line, so the closing note lasts two
// beats.
constexpr std::array<std::string_view, 3> kEndings{"x.x.x...", "x...x...", "x.xxx..."};
}  // namespace

std::size_t MusicTrack::samplesPerBar() {
  return Clip::samplesFor(kBeatsPerBar * kBeatSeconds);
}

// Only a reference to the random source is kept, and addDrums() draws from it again, so it must
// outlive the track.
MusicTrack::MusicTrack(Random& random) : random_(random) {
  composeMelody();
}

MusicTrack::Chord MusicTrack::chordAt(double beat) {
  // I V vi IV, then a turn to the cadence; the second half lifts to IV and ends on V so the
  // loop falls back into its first C.
  static constexpr Chord C{36, false}, G{43, false}, Am{45, true}, F{41, false}, Em{40, true};
  // One entry per half bar. Bars 4-5 must keep the chords of bars 0-1, and bars 12-13 those of
  // bars 8-9, because composeMelody() copies the notes between them without fitting them to new
  // chords.
  static constexpr std::array<Chord, kHalfBars> progression{
      C, C, G, G, Am, Am, F,  F,  C, C, G, G, F, G, C, C,  // A
      F, F, G, G, Em, Em, Am, Am, F, F, G, G, C, C, C, G,  // B
  };
  // Wraps any beat into the track, negative ones too: 64 becomes 0 and -1 becomes 63, which is
  // entry 31, the closing G.
  const double wrapped = std::fmod(std::fmod(beat, kTrackBeats) + kTrackBeats, kTrackBeats);
  return progression[static_cast<std::size_t>(wrapped / 2.0)];
}

bool MusicTrack::isChordTone(int midi, Chord chord) {
  // The second % 12 keeps the interval in 0..11 for notes below the bass. C4 (60) over Am (45)
  // gives 15, so 3: the minor third, a chord tone.
  const int interval = ((midi - chord.bassNote) % 12 + 12) % 12;
  return interval == 0 || interval == 7 || interval == (chord.minor ? 3 : 4);
}

int MusicTrack::nearestChordTone(int midi, Chord chord) {
  for (int distance = 0; distance < 12; ++distance) {
    // Upward is tried first, so ties go up: 62 over C lies two semitones from both 60 and 64 and
    // becomes 64.
    if (isChordTone(midi + distance, chord)) return midi + distance;
    if (isChordTone(midi - distance, chord)) return midi - distance;
  }
  return midi;
}

int MusicTrack::nearestRoot(int midi, Chord chord) {
  auto fits = [&](int candidate) {
    // Limiting the search to the melody range means the clamp in composeBar() can't move the
    // phrase's last note off its root.
    return candidate >= kLowestMelodyNote && candidate <= kHighestMelodyNote &&
           (candidate - chord.bassNote) % 12 == 0;
  };
  for (int distance = 0; distance < 12; ++distance) {
    if (fits(midi + distance)) return midi + distance;
    if (fits(midi - distance)) return midi - distance;
  }
  return midi;
}

int MusicTrack::scaleStep(int midi, int steps) {
  const int direction = steps < 0 ? -1 : 1;
  // Counts scale notes, not semitones: one step up from 64 is 65, but from 67 it skips 68 and
  // lands on 69. Zero steps return the note unchanged.
  for (int taken = 0; taken != steps; taken += direction) {
    do {
      midi += direction;
    } while (!inCMajor(midi));
  }
  return midi;
}

void MusicTrack::composeMelody() {
  // Two sections of two four-bar phrases; each answer repeats the first half of its question
  // and finds its own ending.
  for (int section = 0; section < 2; ++section) {
    const int first = section * 8;
    for (int bar = first; bar < first + 4; ++bar) {
      const bool ends = bar == first + 3;
      composeBar(bar, ends ? kEndings[random_.index(3)] : kRhythms[random_.index(8)], ends);
    }
    // Bars 0-3 are the question; bars 4-5 copy bars 0-1, and only bars 6-7 are newly composed. The
    // second section does the same from bar 8.
    repeatBars(first, first + 4, 2);
    composeBar(first + 6, kRhythms[random_.index(8)], false);
    composeBar(first + 7, kEndings[random_.index(3)], true);
  }
}

void MusicTrack::composeBar(int bar, std::string_view rhythm, bool endsPhrase) {
  const double barStart = bar * kBeatsPerBar;
  const std::size_t lastOnset = rhythm.find_last_of('x');
  for (std::size_t slot = 0; slot < rhythm.size(); ++slot) {
    // Rests and holds start no note. A hold after a rest, as in "-.xxx.x.", therefore stays
    // silent.
    if (rhythm[slot] != 'x') continue;
    std::size_t held = 1;
    while (slot + held < rhythm.size() && rhythm[slot + held] == '.') ++held;

    // A slot is an eighth, half a beat. In "x..xx.x." the first note covers three slots and so
    // lasts 1.5 beats.
    const double beat = barStart + static_cast<double>(slot) / 2.0;
    const Chord chord = chordAt(beat);
    int pitch = lastPitch_;
    if (endsPhrase && slot == lastOnset) {
      pitch = nearestRoot(lastPitch_, chord);  // a phrase comes home to its chord's root
    } else if (slot % 2 == 0) {
      // On the beat: leap a little, toward the middle of the range, onto a chord tone.
      int leap = random_.index(5) - 2;
      // Near the edges the leap's sign is forced and its size grows by one, so it is never zero:
      // above 81 it goes down one to three steps, below 71 up one to three.
      if (lastPitch_ > 81) leap = -std::abs(leap) - 1;
      if (lastPitch_ < 71) leap = std::abs(leap) + 1;
      pitch = nearestChordTone(scaleStep(lastPitch_, leap), chord);
    } else {
      // Between the beats: a step to a neighbour in the scale.
      pitch = scaleStep(lastPitch_, random_.uniform() < 0.5 ? -1 : 1);
    }
    // Steps between the beats can leave the range: one down from 67 gives 65, which is put back to
    // 67 and repeats the note.
    pitch = std::clamp(pitch, kLowestMelodyNote, kHighestMelodyNote);
    melody_.push_back({beat, static_cast<double>(held) / 2.0, pitch});
    lastPitch_ = pitch;
  }
}

void MusicTrack::repeatBars(int fromBar, int toBar, int count) {
  const double from = fromBar * kBeatsPerBar;
  const double until = from + count * kBeatsPerBar;
  const double shift = (toBar - fromBar) * kBeatsPerBar;
  // Copies are gathered apart because growing melody_ while looping over it could invalidate the
  // iteration.
  std::vector<Note> copies;
  for (const Note& note : melody_) {
    if (note.beat >= from && note.beat < until)
      copies.push_back({note.beat + shift, note.beats, note.midi});
  }
  melody_.insert(melody_.end(), copies.begin(), copies.end());
  // The next composed bar must continue from the last copied note, not from the end of the
  // question.
  if (!copies.empty()) lastPitch_ = copies.back().midi;
}

Clip MusicTrack::render() {
  Clip clip(kBars * kBeatsPerBar * kBeatSeconds);
  addPad(clip);
  addBass(clip);
  addChordStabs(clip);
  addMelody(clip);
  addDrums(clip);
  return clip;
}

void MusicTrack::addPad(Clip& clip) const {
  // One soft held chord per change, two slightly detuned voices per note for warmth.
  for (int half = 0; half < kHalfBars;) {
    const Chord chord = chordAt(half * 2.0);
    int span = 1;
    // Equal neighbours merge into one held chord: the opening two C entries give a span of 2, four
    // beats. Comparing roots is enough, as no two chords in the progression share one.
    while (half + span < kHalfBars && chordAt((half + span) * 2.0).bassNote == chord.bassNote)
      ++span;
    for (int midi = 55; midi <= 67; ++midi) {
      if (!isChordTone(midi, chord)) continue;
      for (double cents : {-5.0, 5.0}) {
        Tone voice;
        voice.hz = constant(noteHz(midi) * std::exp2(cents / 1200.0));
        voice.partials = {{1.0, 1.0}, {2.0, 0.08}, {3.0, 0.1}};
        // The extra quarter second makes each pad overlap the next chord, so no gap opens at the
        // change.
        voice.envelope = Envelope::held(0.08, secondsAt(span * 2.0) + 0.25, 0.3);
        voice.gain = 0.045;
        addTone(clip, secondsAt(half * 2.0), voice, Edge::Wrap);
      }
    }
    half += span;
  }
}

void MusicTrack::addBass(Clip& clip) const {
  for (int bar = 0; bar < kBars; ++bar) {
    const double start = bar * kBeatsPerBar;
    const Chord first = chordAt(start);
    const Chord second = chordAt(start + 2.0);
    // Keeps the fifth at 48 or below by dropping it an octave when needed: C (36) gives 43, but G
    // (43) would give 50 and takes 38.
    const int fifth = second.bassNote + 7 <= 48 ? second.bassNote + 7 : second.bassNote - 5;
    const Note notes[] = {{start, 1.5, first.bassNote},
                          {start + 2.0, 1.0, bar % 2 == 0 ? second.bassNote : fifth},
                          {start + 3.5, 0.5, fifth}};
    for (const Note& note : notes) {
      Tone bass;
      bass.hz = constant(noteHz(note.midi));
      bass.partials = {{1.0, 1.0}, {2.0, 0.35}, {3.0, 0.12}};
      bass.brightnessDecay = 3.0;
      bass.envelope = Envelope{0.006, 0.3, 0.35, secondsAt(note.beats) * 0.95 + 0.05, 0.06};
      bass.gain = 0.42;
      addTone(clip, secondsAt(note.beat), bass, Edge::Wrap);
    }
  }
}

void MusicTrack::addChordStabs(Clip& clip) const {
  for (int beat = 1; beat < kBars * kBeatsPerBar; beat += 2) {  // the "pah" on 2 and 4
    const Chord chord = chordAt(beat);
    for (int midi = 60; midi <= 72; ++midi) {
      if (!isChordTone(midi, chord)) continue;
      Tone pluck;
      pluck.hz = constant(noteHz(midi));
      pluck.partials = {{1.0, 1.0}, {2.0, 0.3}, {3.0, 0.1}};
      pluck.brightnessDecay = 8.0;
      pluck.envelope = Envelope{0.004, 0.12, 0.0, 0.35, 0.08};
      pluck.gain = 0.11;
      addTone(clip, secondsAt(beat), pluck, Edge::Wrap);
    }
  }
}

void MusicTrack::addMelody(Clip& clip) const {
  for (const Note& note : melody_) {
    Tone lead;
    lead.hz = constant(noteHz(note.midi));
    lead.partials = {{1.0, 1.0}, {2.0, 0.18}, {3.0, 0.12}, {4.0, 0.04}};
    lead.brightnessDecay = 2.0;
    lead.vibratoHz = 5.0;
    // Notes shorter than a beat stay straight.
    lead.vibratoCents = note.beats >= 1.0 ? 10.0 : 0.0;
    lead.envelope = Envelope{0.012, 0.25, 0.45, secondsAt(note.beats) * 0.92 + 0.12, 0.12};
    lead.gain = 0.3;
    addTone(clip, secondsAt(note.beat), lead, Edge::Wrap);

    if (note.beat >= kTrackBeats / 2.0) {
      // The second section adds a glockenspiel an octave up.
      Tone glock;
      glock.hz = constant(noteHz(note.midi + 12));
      glock.partials = {{1.0, 1.0}, {2.76, 0.2}};
      glock.brightnessDecay = 6.0;
      glock.envelope = Envelope::struck(0.001, 0.15, 0.45);
      glock.gain = 0.08;
      addTone(clip, secondsAt(note.beat), glock, Edge::Wrap);
    }
  }
}

void MusicTrack::addDrums(Clip& clip) {
  for (int beat = 0; beat < kBars * kBeatsPerBar; ++beat) {
    // The last beat is 63, an odd one, so it reaches the snare branch below.
    const bool lastBeatOfTrack = beat == kBars * kBeatsPerBar - 1;
    if (beat % 2 == 0) {
      Tone kick;
      kick.hz = glide(110.0, 48.0, 0.06);
      kick.envelope = Envelope::struck(0.001, 0.12, 0.3);
      kick.gain = 0.55;
      addTone(clip, secondsAt(beat), kick, Edge::Wrap);
    } else {
      // A soft snare on 2 and 4; the last beat doubles up to lead back into the top.
      for (double offset : lastBeatOfTrack ? std::vector{0.0, 0.5} : std::vector{0.0}) {
        Noise snare;
        snare.hz = constant(1800.0);
        snare.q = 0.8;
        snare.envelope = Envelope::struck(0.001, 0.06, 0.2);
        snare.gain = offset > 0.0 ? 0.3 : 0.24;
        addNoise(clip, random_, secondsAt(beat + offset), snare, Edge::Wrap);
        Tone body;
        body.hz = constant(190.0);
        body.envelope = Envelope::struck(0.001, 0.05, 0.15);
        body.gain = 0.12;
        addTone(clip, secondsAt(beat + offset), body, Edge::Wrap);
      }
    }
    for (double offset : {0.0, 0.5}) {  // the shaker on every eighth, leaning on the off-beat
      Noise shaker;
      shaker.shape = FilterShape::HighPass;
      shaker.hz = constant(7000.0);
      shaker.envelope = Envelope::struck(0.003, 0.03, 0.08);
      // Each shaker hit draws its own strength, so the eighths vary slightly.
      shaker.gain = (offset > 0.0 ? 0.09 : 0.05) * random_.range(0.8, 1.1);
      addNoise(clip, random_, secondsAt(beat + offset), shaker, Edge::Wrap);
    }
  }
}

}  // namespace fz::sfxgen
