#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "sfxgen/Clip.h"

namespace fz::sfxgen {

// 16-bit mono PCM WAV at the clip's rate: the plainest file every mixer loads.
class WavWriter {
 public:
  // The whole file, header and samples, little-endian. Samples outside [-1, 1] are clamped.
  static std::vector<std::uint8_t> encode(const Clip& clip);
  // Writes beside `path` first and renames into place, so an interrupted build never leaves
  // a half-written clip behind. Throws std::runtime_error naming the path on failure.
  static void write(const Clip& clip, const std::filesystem::path& path);
};

}  // namespace fz::sfxgen
