/*
 * Builds a WAV file in memory: encode() checks the size, then appends header and samples through a
 * ByteSink in file order, with all sizes worked out beforehand; write() hands the bytes to
 * writeClipFile().
 */
#include "sfxgen/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "sfxgen/ClipFile.h"

namespace fz::sfxgen {

namespace {
constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
constexpr std::uint32_t kFmtChunkSize = 16;
// 4 + (8 + 16) + 8 bytes.
constexpr std::uint32_t kHeaderAfterRiffSize = 36;  // "WAVE", the fmt chunk, the data chunk head

class ByteSink {
 public:
  explicit ByteSink(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  void tag(std::string_view fourCc) {
    for (char c : fourCc) bytes_.push_back(static_cast<std::uint8_t>(c));
  }
  void u16(std::uint16_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8u));
  }
  void u32(std::uint32_t value) {
    u16(static_cast<std::uint16_t>(value & 0xFFFFu));
    u16(static_cast<std::uint16_t>(value >> 16u));
  }

 private:
  // Borrowed, so the vector must outlive the sink.
  std::vector<std::uint8_t>& bytes_;
};

std::int16_t toPcm(float sample) {
  const double clamped = std::clamp(static_cast<double>(sample), -1.0, 1.0);
  // Scaling by 32767 keeps the ends symmetric, 1 to 32767 and -1 to -32767, and the clamp keeps
  // the result within 16 bits.
  return static_cast<std::int16_t>(std::lround(clamped * 32767.0));
}
}  // namespace

std::vector<std::uint8_t> WavWriter::encode(const Clip& clip) {
  // Dividing the limit, rather than multiplying the size, keeps the check itself from overflowing;
  // beyond it the 32-bit size fields would wrap.
  if (clip.size() > (0xFFFFFFFFu - kHeaderAfterRiffSize) / kBlockAlign) {
    throw std::runtime_error("clip too long for a WAV file");
  }
  const auto dataBytes = static_cast<std::uint32_t>(clip.size() * kBlockAlign);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(8 + kHeaderAfterRiffSize + dataBytes);
  ByteSink out(bytes);
  out.tag("RIFF");
  // Counts only what follows this field, not the first 8 bytes: a one-sample clip gives 38 in a
  // 46-byte file.
  out.u32(kHeaderAfterRiffSize + dataBytes);
  out.tag("WAVE");
  out.tag("fmt ");
  out.u32(kFmtChunkSize);
  out.u16(kPcmFormat);
  out.u16(kChannels);
  out.u32(Clip::kSampleRate);
  out.u32(Clip::kSampleRate * kBlockAlign);
  out.u16(kBlockAlign);
  out.u16(kBitsPerSample);
  out.tag("data");
  out.u32(dataBytes);
  // The cast keeps the two's complement bits: a PCM value of -1 goes out as FF FF.
  for (float sample : clip.samples()) out.u16(static_cast<std::uint16_t>(toPcm(sample)));
  return bytes;
}

void WavWriter::write(const Clip& clip, const std::filesystem::path& path) {
  writeClipFile(encode(clip), path);
}

}  // namespace fz::sfxgen
