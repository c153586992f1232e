#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace fz::voicegen {

// One spoken hint as espeak-ng writes it (16-bit mono PCM WAV), made ready for the game: its
// silent lead-in and tail cut to a breath, a soft start, the voice level of every line
// (Loudness::kVoiceRmsDbfs), and Ogg Vorbis at the speech's own rate.
struct VoiceLine {
  std::vector<float> samples;
  int sampleRate = 0;

  // libvorbis's quality for speech (its "q0"): about 45 kbit/s at 22.05 kHz, 5 to 20 KB a line.
  static constexpr float kQuality = 0.0f;

  // Reads a 16-bit mono PCM WAV file. Throws std::runtime_error naming the file and what is
  // wrong with it: espeak-ng writes nothing else, so anything else is a broken synthesis.
  static VoiceLine readWav(const std::filesystem::path& wav);
  // Cuts the silence around the words, fades the edges and sets the level.
  void master();
  // The Ogg Vorbis file, the same bytes for the same line.
  std::vector<std::uint8_t> encode(std::uint32_t serial) const;
};

}  // namespace fz::voicegen
