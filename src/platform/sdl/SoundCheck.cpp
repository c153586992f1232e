#include "platform/sdl/SoundCheck.h"

#include <SDL.h>

#include <cstring>
#include <map>
#include <mutex>
#include <system_error>
#include <tuple>

// The desktop build reads Ogg pages with Debian's libogg and libvorbis; a build without them
// (the browser's) checks the stream's header only.
#if __has_include(<vorbis/codec.h>)
#include <ogg/ogg.h>
#include <vorbis/codec.h>
#define FIZZY_CHECK_OGG_PAGES 1
#endif

#include "platform/sdl/render/PictureCheck.h"

namespace fz {

namespace {

// Strict: a data chunk that does not match the file (a file cut short) is refused instead of
// being played up to where it stops.
bool decodeWav(const std::string& bytes, std::string& why) {
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
  SDL_SetHint(SDL_HINT_WAVE_RIFF_CHUNK_SIZE, "force");
  SDL_AudioSpec format{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  const bool decoded = rw && SDL_LoadWAV_RW(rw, 1, &format, &samples, &length) != nullptr;
  SDL_ResetHint(SDL_HINT_WAVE_TRUNCATION);
  SDL_ResetHint(SDL_HINT_WAVE_RIFF_CHUNK_SIZE);
  if (!decoded) {
    why = std::string("not a WAV sound that decodes: ") + SDL_GetError();
    return false;
  }
  SDL_FreeWAV(samples);
  if (length == 0) {
    why = "holds no sound (zero length)";
    return false;
  }
  return true;
}

#ifdef FIZZY_CHECK_OGG_PAGES
// libogg's and libvorbis's reading state, released whatever happens.
struct OggReading {
  ogg_sync_state sync;
  ogg_stream_state stream;
  bool streamStarted = false;
  vorbis_info info;
  vorbis_comment comment;
  OggReading() {
    ogg_sync_init(&sync);
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~OggReading() {
    if (streamStarted) ogg_stream_clear(&stream);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    ogg_sync_clear(&sync);
  }
  OggReading(const OggReading&) = delete;
  OggReading& operator=(const OggReading&) = delete;
};

// Every page whole and matching its checksum, the three Vorbis headers first, audio after them
// and a last page that ends the stream: a file cut short (by a copy or a download) lacks that
// last page. The audio itself is not decoded, so a long clip costs a checksum pass.
bool checkOgg(const std::string& bytes, std::string& why) {
  if (bytes.compare(0, 4, "OggS") != 0) {
    why = "not an Ogg Vorbis sound";
    return false;
  }
  OggReading r;
  char* buffer = ogg_sync_buffer(&r.sync, static_cast<long>(bytes.size()));
  if (!buffer) {
    why = "too large to read as Ogg";
    return false;
  }
  std::memcpy(buffer, bytes.data(), bytes.size());
  ogg_sync_wrote(&r.sync, static_cast<long>(bytes.size()));
  int headers = 0;
  long audioPackets = 0;
  bool ended = false;
  ogg_int64_t samples = 0;
  ogg_page page;
  for (int got; (got = ogg_sync_pageout(&r.sync, &page)) != 0;) {
    if (got < 0) {
      why = "damaged: a page of it fails its checksum";
      return false;
    }
    if (!r.streamStarted) {
      if (ogg_stream_init(&r.stream, ogg_page_serialno(&page)) != 0) {
        why = "cannot be read";
        return false;
      }
      r.streamStarted = true;
    }
    if (ogg_page_serialno(&page) != r.stream.serialno) continue;  // another stream's page
    if (ended || ogg_stream_pagein(&r.stream, &page) != 0) {
      why = "damaged: its pages are out of place";
      return false;
    }
    ogg_packet packet;
    for (int out; (out = ogg_stream_packetout(&r.stream, &packet)) != 0;) {
      if (out < 0) {
        why = "damaged: pages of it are missing";
        return false;
      }
      if (headers < 3) {
        if (vorbis_synthesis_headerin(&r.info, &r.comment, &packet) != 0) {
          why = "not an Ogg Vorbis sound";
          return false;
        }
        ++headers;
      } else {
        ++audioPackets;
      }
    }
    if (ogg_page_eos(&page)) {
      ended = true;
      samples = ogg_page_granulepos(&page);
    }
  }
  if (headers < 3) {
    why = "not an Ogg Vorbis sound";
    return false;
  }
  if (!ended || r.sync.fill > r.sync.returned) {
    why = "cut short: its stream does not end";
    return false;
  }
  if (audioPackets == 0 || samples <= 0) {
    why = "holds no sound (zero length)";
    return false;
  }
  return true;
}
#else
bool checkOgg(const std::string& bytes, std::string& why) {
  if (bytes.compare(0, 4, "OggS") == 0 && bytes.find("vorbis") != std::string::npos) return true;
  why = "not an Ogg Vorbis sound";
  return false;
}
#endif

bool check(const std::filesystem::path& file, std::string& why) {
  std::string bytes;
  if (!readWholeFile(file, bytes, why)) return false;
  if (bytes.empty()) {
    why = "is empty";
    return false;
  }
  const std::string extension = file.extension().string();
  if (extension == ".wav") return decodeWav(bytes, why);
  if (extension == ".ogg") return checkOgg(bytes, why);
  why = "not a sound the game plays (.wav or .ogg)";
  return false;
}

}  // namespace

bool checkSoundClip(const std::filesystem::path& file, std::string& why) {
  using Stamp = std::tuple<std::string, std::uintmax_t, std::filesystem::file_time_type>;
  static std::mutex guard;
  static std::map<Stamp, std::string> checked;  // file, size, time -> problem ("" when fine)
  std::error_code ec;
  const Stamp stamp{file.string(), std::filesystem::file_size(file, ec),
                    std::filesystem::last_write_time(file, ec)};
  std::lock_guard lock(guard);
  auto found = checked.find(stamp);
  if (found == checked.end()) {
    std::string problem;
    if (!check(file, problem) && problem.empty()) problem = "cannot be played";
    found = checked.emplace(stamp, problem).first;
  }
  why = found->second;
  return why.empty();
}

}  // namespace fz
