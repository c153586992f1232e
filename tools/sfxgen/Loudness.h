#pragma once
#include <span>
#include <vector>

namespace fz::sfxgen {

// How loud a clip sounds and how softly it begins. Every clip the game plays, effect or voice,
// sits near the music's loudness and starts softly: a child's ear hears a sudden loud click as a
// fright, and an effect far above the music as a shout.
//
// Loudness is the RMS over the sounding part (a sound's silent tail or lead-in does not make it
// quieter), in dB against full scale, as `sox FILE -n stats` reports the RMS of that part.
struct Loudness {
  // The level of an effect played at the registry's usual 0.8: the music sits at -18 dBFS and
  // plays at 0.45, so both are heard at about -25.
  static constexpr double kClipRmsDbfs = -23.0;
  // A voice line plays at full volume on its own voice: heard 3 dB over the music, so that the
  // words come through it.
  static constexpr double kVoiceRmsDbfs = -22.0;
  // No sample above this, whatever the level asks.
  static constexpr double kCeilingDbfs = -1.0;
  // The shortest rise a clip may have (10 % to 90 % of its peak).
  static constexpr double kMinAttackSeconds = 0.005;

  // The sounding part: from the first to the last sample within 40 dB of the peak.
  static double soundingRmsDbfs(std::span<const float> samples);
  // Seconds from the first sample at 10 % of the peak to the first at 90 % of it.
  static double attackSeconds(std::span<const float> samples, int sampleRate);
  // Scales the samples so that the sounding part's RMS is `rmsDbfs`, or less where the peak
  // would pass `ceilingDbfs`. Returns the level reached.
  static double level(std::vector<float>& samples, double rmsDbfs,
                      double ceilingDbfs = kCeilingDbfs);
};

}  // namespace fz::sfxgen
