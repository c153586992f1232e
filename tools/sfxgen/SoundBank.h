#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "sfxgen/Clip.h"
#include "sfxgen/Random.h"

namespace fz::sfxgen {

// How one clip file is made.
struct ClipRecipe {
  std::string_view fileName;  // as the scenes reference it, under content/sounds/
  std::string_view playedAs;  // the registry name or effect-player slot that plays it
  bool loops = false;
  double peakDbfs = -1.0;  // level of the loudest sample; soft sounds sit lower
  Clip (*render)(Random&) = nullptr;
};

// Every clip the game plays, and the mastering every clip gets: no DC, a seamless wrap for
// loops and silent edges for one-shots, and a fixed peak level well clear of clipping.
class SoundBank {
 public:
  static std::span<const ClipRecipe> recipes();
  static const ClipRecipe* find(std::string_view fileName);

  // The finished clip for `recipe` under `seed`. Each clip draws from its own stream, derived
  // from the seed and its file name, so clips do not change when others are added or reordered.
  static Clip render(const ClipRecipe& recipe, std::uint64_t seed);
};

}  // namespace fz::sfxgen
