#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "sfxgen/Clip.h"

namespace fz::sfxgen {

// Mono Ogg Vorbis at the clip's rate, encoded by libvorbis in its variable bit rate mode: the
// music and the longer clips take about a tenth of their WAV size. The decoded stream has
// exactly the clip's number of samples (the last page's granule position says where it ends),
// so a loop stays a whole number of bars. The same clip gives the same bytes.
class OggWriter {
 public:
  // libvorbis's quality scale, -0.1 .. 1.0; 0.5 is its "q5" (about 60 kbit/s for the mono
  // music), which keeps the synthesised sounds' spectra to 20 kHz and their loudness within
  // half a decibel of their WAV renders.
  static constexpr float kQuality = 0.5f;

  // The whole file, at kQuality. `serial` names the logical stream inside it; any fixed number
  // will do. Throws std::runtime_error if libvorbis refuses the settings.
  static std::vector<std::uint8_t> encode(const Clip& clip, std::uint32_t serial = 1);
  // Any mono samples at any rate and quality: the voice lines, spoken at 22.05 kHz, keep their
  // own rate and a lower quality, speech needing far fewer bits than a synthesised chime.
  static std::vector<std::uint8_t> encode(std::span<const float> samples, int sampleRate,
                                          float quality, std::uint32_t serial);
  // The stream serial a file of this name gets.
  static std::uint32_t serialFor(std::string_view fileName);
  // Writes beside `path` first and renames into place (writeClipFile), with a stream
  // serial taken from the file name so that every clip's stream is told apart.
  static void write(const Clip& clip, const std::filesystem::path& path);
};

}  // namespace fz::sfxgen
