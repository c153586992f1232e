/*
 * Takes one mono WAV file to finished Ogg Vorbis bytes, holding the speech as floats in between.
 * readWav fills the samples and their rate, master reworks those samples in place, and encode
 * reads them without changing them, so master has to run before encode for its work to reach the
 * clip. The sample rate found in the file sizes master's margins and fades and goes on to the
 * encoder, with no resampling on the way.
 */
#include "voicegen/VoiceLine.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>
#include <string>

#include "sfxgen/Loudness.h"
#include "sfxgen/OggWriter.h"

namespace fz::voicegen {

namespace {
// What stays around the words: enough not to clip a breath or a soft last consonant.
constexpr double kLeadSeconds = 0.02;
constexpr double kTailSeconds = 0.08;
// The same soft start as the effects (sfxgen's SoundBank): 10 % to 90 % in 7 ms at the least.
constexpr double kFadeInSeconds = 0.012;
constexpr double kFadeOutSeconds = 0.03;
constexpr double kSoundingFloor = 0.01;  // 40 dB under the peak, as Loudness measures

// Each byte passes through unsigned char because a plain char may be signed: 0xFF would widen to
// -1 and set all the higher bits. The index is unchecked, so callers must know that four bytes
// follow.
std::uint32_t le32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t le16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

float raisedCosine(std::size_t step, std::size_t steps) {
  return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(step) /
                                                 static_cast<double>(steps)));
}
}  // namespace

// Written here rather than with a library: espeak-ng writes one plain format, and the reader
// walks its chunks in thirty lines.
VoiceLine VoiceLine::readWav(const std::filesystem::path& wav) {
  std::ifstream in(wav, std::ios::binary);
  if (!in) throw std::runtime_error(wav.string() + ": cannot be read");
  const std::string b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto broken = [&](const std::string& why) {
    return std::runtime_error(wav.string() + ": " + why);
  };
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    throw broken("not a WAV file");
  VoiceLine line;
  bool formatSeen = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::uint32_t size = le32(b, at + 4);
    const std::size_t body = at + 8;
    if (body + size > b.size()) throw broken("a chunk runs past the end of the file");
    // A "fmt " chunk under 16 bytes is skipped like an unknown one, so the data chunk after it
    // fails for want of a format.
    if (b.compare(at, 4, "fmt ") == 0 && size >= 16) {
      if (le16(b, body) != 1 || le16(b, body + 2) != 1 || le16(b, body + 14) != 16)
        throw broken("not 16-bit mono PCM");
      line.sampleRate = static_cast<int>(le32(b, body + 4));
      formatSeen = true;
    } else if (b.compare(at, 4, "data") == 0) {
      if (!formatSeen) throw broken("the samples come before their format");
      // An odd byte at the end of the chunk is dropped. The cast to int16_t restores the sign:
      // 0x8000 becomes -32768 and then -1.0.
      for (std::size_t i = body; i + 1 < body + size; i += 2)
        line.samples.push_back(static_cast<std::int16_t>(le16(b, i)) / 32768.0f);
      if (line.samples.empty()) throw broken("no samples: espeak-ng said nothing");
      return line;
    }
    // RIFF pads chunks to an even length without counting the pad byte: a chunk of size 5 moves on
    // by 6.
    at = body + size + (size & 1);
  }
  throw broken("no samples");
}

void VoiceLine::master() {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  const float floor = peak * static_cast<float>(kSoundingFloor);
  auto sounding = [floor](float s) { return std::fabs(s) >= floor; };
  const auto first = std::find_if(samples.begin(), samples.end(), sounding);
  // base() of the reverse iterator points one past the last sounding sample. In a line of pure
  // silence the floor is 0, every sample counts as sounding, and nothing is cut.
  const auto last = std::find_if(samples.rbegin(), samples.rend(), sounding).base();
  const auto lead = static_cast<std::ptrdiff_t>(kLeadSeconds * sampleRate);
  const auto tail = static_cast<std::ptrdiff_t>(kTailSeconds * sampleRate);
  const auto from = std::distance(samples.begin(), first) - lead;
  const auto to = std::distance(samples.begin(), last) + tail;
  // The clamps matter when the file has less silence than the margins: at 22050 Hz the lead is 441
  // samples, so a word starting at sample 300 gives -141, which becomes 0.
  samples = std::vector<float>(samples.begin() + std::max<std::ptrdiff_t>(from, 0),
                               samples.begin() + std::min<std::ptrdiff_t>(to, samples.size()));

  // Both fades are shorter than the margins kept above, so they touch the words only where the
  // file had too little silence around them.
  const std::size_t fadeIn = std::min(samples.size(), std::size_t(kFadeInSeconds * sampleRate));
  const std::size_t fadeOut = std::min(samples.size(), std::size_t(kFadeOutSeconds * sampleRate));
  for (std::size_t i = 0; i < fadeIn; ++i) samples[i] *= raisedCosine(i, fadeIn);
  for (std::size_t i = 0; i < fadeOut; ++i)
    samples[samples.size() - 1 - i] *= raisedCosine(i, fadeOut);
  // Levelling comes last so that it works on the trimmed and faded samples.
  sfxgen::Loudness::level(samples, sfxgen::Loudness::kVoiceRmsDbfs);
}

std::vector<std::uint8_t> VoiceLine::encode(std::uint32_t serial) const {
  return sfxgen::OggWriter::encode(samples, sampleRate, kQuality, serial);
}

}  // namespace fz::voicegen
