#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace fz::sfxgen {

// Writes `bytes` beside `path` first and renames them into place, so an interrupted build never
// leaves a half-written clip behind. Throws std::runtime_error naming the path on failure.
void writeClipFile(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& path);

// Whether a clip's file name asks for Ogg Vorbis (".ogg") rather than WAV.
bool isOggName(std::string_view fileName);

}  // namespace fz::sfxgen
