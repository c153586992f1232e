#include "platform/sdl/SoundCheck.h"

#include <SDL.h>

#include <map>
#include <mutex>
#include <system_error>
#include <tuple>

#include "platform/sdl/render/PictureCheck.h"

namespace fz {

namespace {

// Strict: a data chunk that does not match the file (a file cut short) is refused instead of
// being played up to where it stops.
bool decodeWav(const std::string& bytes, std::string& why) {
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
  SDL_SetHint(SDL_HINT_WAVE_RIFF_CHUNK_SIZE, "force");
  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  const bool decoded = rw && SDL_LoadWAV_RW(rw, 1, &spec, &samples, &length) != nullptr;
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

bool check(const std::filesystem::path& file, std::string& why) {
  std::string bytes;
  if (!readWholeFile(file, bytes, why)) return false;
  if (bytes.empty()) {
    why = "is empty";
    return false;
  }
  const std::string extension = file.extension().string();
  if (extension == ".wav") return decodeWav(bytes, why);
  if (extension == ".ogg") {
    if (bytes.compare(0, 4, "OggS") == 0 && bytes.find("vorbis") != std::string::npos) return true;
    why = "not an Ogg Vorbis sound";
    return false;
  }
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
