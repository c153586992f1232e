#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "sfxgen/Clip.h"
#include "sfxgen/Loudness.h"
#include "sfxgen/Random.h"

namespace fz::sfxgen {

// How one clip file is made.
struct ClipRecipe {
  std::string_view fileName;  // as the scenes reference it, under content/sounds/
  std::string_view playedAs;  // the registry name or effect-player slot that plays it
  bool loops = false;
  // The sounding part's RMS in the file (Loudness). Each clip is set so that, at the volume the
  // game plays it (its registry entry's, or the effect player's full volume), it lands within a
  // few dB of the music as the registry plays it; a clip the registry turns down sits higher.
  double levelDbfs = Loudness::kClipRmsDbfs;
  Clip (*render)(Random&) = nullptr;
};

// Every clip the game plays, and the mastering every clip gets: no DC, a seamless wrap for
// loops and soft-starting, silent edges for one-shots, and a level near the music's loudness.
class SoundBank {
 public:
  static std::span<const ClipRecipe> recipes();
  static const ClipRecipe* find(std::string_view fileName);

  // The finished clip for `recipe` under `seed`. Each clip draws from its own stream, derived
  // from the seed and its file name, so clips do not change when others are added or reordered.
  static Clip render(const ClipRecipe& recipe, std::uint64_t seed);
};

}  // namespace fz::sfxgen
