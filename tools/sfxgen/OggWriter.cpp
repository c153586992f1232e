/*
 * Encodes mono float samples into a complete Ogg Vorbis file in memory and writes it to disk.
 * Encoder owns the libvorbis and libogg state and must be driven in order: construct, headers()
 * once, samples() once with the whole signal. Samples become blocks, blocks become packets,
 * packets fill pages, and the pages collect in `bytes`, which encode() moves out.
 */
#include "sfxgen/OggWriter.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "sfxgen/ClipFile.h"

namespace fz::sfxgen {

namespace {

// libvorbis's encoder state, released in reverse order of making whatever happens.
class Encoder {
 public:
  Encoder(int sampleRate, float quality, std::uint32_t serial) {
    vorbis_info_init(&info_);
    if (vorbis_encode_init_vbr(&info_, 1, sampleRate, quality) != 0) {
      // The destructor doesn't run when a constructor throws, so info_ is cleared by hand here.
      vorbis_info_clear(&info_);
      throw std::runtime_error("libvorbis refuses quality " + std::to_string(quality));
    }
    vorbis_comment_init(&comment_);
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, static_cast<int>(serial));
  }
  ~Encoder() {
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  // The libvorbis structs point at one another and at heap memory, so a copy would free the same
  // state twice.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  // The three header packets, on pages of their own as the format asks.
  void headers() {
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &identification);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    flushPages();
  }

  void samples(std::span<const float> all) {
    constexpr std::size_t kBlock = 4096;
    for (std::size_t at = 0; at < all.size(); at += kBlock) {
      // The last block takes what remains: 10000 samples go in as 4096, 4096 and 1808.
      const std::size_t n = std::min(kBlock, all.size() - at);
      float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(n));
      for (std::size_t i = 0; i < n; ++i) buffer[0][i] = std::clamp(all[at + i], -1.0f, 1.0f);
      vorbis_analysis_wrote(&dsp_, static_cast<int>(n));
      drain();
    }
    vorbis_analysis_wrote(&dsp_, 0);  // the end: the last page carries the exact length
    drain();
    flushPages();
  }

  std::vector<std::uint8_t> bytes;

 private:
  void drain() {
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      // With the bitrate engine in use, packets come from vorbis_bitrate_flushpacket() below,
      // hence no packet argument here.
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
        ogg_stream_packetin(&stream_, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream_, &page) != 0) append(page);
      }
    }
  }
  // Unlike pageout in drain(), flush also emits a page that isn't full, so nothing stays behind in
  // the stream.
  void flushPages() {
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) append(page);
  }
  void append(const ogg_page& page) {
    // The page only points into stream_'s buffers, so its bytes are copied before the next libogg
    // call.
    bytes.insert(bytes.end(), page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_;
  vorbis_block block_;
  ogg_stream_state stream_;
};

}  // namespace

std::uint32_t OggWriter::serialFor(std::string_view fileName) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : fileName) {
    // Without the cast, a signed char of 0x80 or more would sign-extend and alter the upper bits
    // of the hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

std::vector<std::uint8_t> OggWriter::encode(const Clip& clip, std::uint32_t serial) {
  return encode(clip.samples(), Clip::kSampleRate, kQuality, serial);
}

std::vector<std::uint8_t> OggWriter::encode(std::span<const float> samples, int sampleRate,
                                            float quality, std::uint32_t serial) {
  Encoder encoder(sampleRate, quality, serial);
  encoder.headers();
  encoder.samples(samples);
  // A member of a local isn't moved implicitly; std::move avoids copying the whole file.
  return std::move(encoder.bytes);
}

void OggWriter::write(const Clip& clip, const std::filesystem::path& path) {
  // Only the file name counts, so files of the same name in different folders share a serial.
  writeClipFile(encode(clip, serialFor(path.filename().string())), path);
}

}  // namespace fz::sfxgen
