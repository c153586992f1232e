#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "sfxgen/Clip.h"
#include "sfxgen/Random.h"

namespace fz::sfxgen {

// The background music: sixteen bars at 120 beats a minute in C major (32 s), with a pad,
// "oom-pah" bass and chords, a seeded melody, and soft drums. The track is exactly a whole
// number of bars and every note's tail wraps around to the start, so it loops without a seam.
class MusicTrack {
 public:
  static constexpr int kBars = 16;
  static constexpr int kBeatsPerBar = 4;
  static constexpr double kBeatSeconds = 0.5;

  static std::size_t samplesPerBar();

  explicit MusicTrack(Random& random);

  Clip render();

 private:
  struct Chord {
    int bassNote;  // MIDI note of the root in the bass octave
    bool minor;
  };
  struct Note {
    double beat;   // from the start of the track
    double beats;  // how long it is held
    int midi;
  };

  static Chord chordAt(double beat);
  static bool isChordTone(int midi, Chord chord);
  static int nearestChordTone(int midi, Chord chord);
  static int nearestRoot(int midi, Chord chord);
  static int scaleStep(int midi, int steps);

  void composeMelody();
  // Writes one bar of melody in `rhythm` (eight eighths: 'x' a new note, '.' hold, '-' rest).
  void composeBar(int bar, std::string_view rhythm, bool endsPhrase);
  void repeatBars(int fromBar, int toBar, int count);

  void addPad(Clip& clip) const;
  void addBass(Clip& clip) const;
  void addChordStabs(Clip& clip) const;
  void addMelody(Clip& clip) const;
  void addDrums(Clip& clip);

  Random& random_;
  std::vector<Note> melody_;
  int lastPitch_ = 76;
};

}  // namespace fz::sfxgen
