#include "sfxgen/SoundBank.h"

#include <array>

#include "sfxgen/Recipes.h"

namespace fz::sfxgen {

namespace {
// Low enough to leave the boom's thump alone, high enough to take out any offset.
constexpr double kDcCutoffHz = 18.0;
constexpr double kFadeInSeconds = 0.0015;
constexpr double kFadeOutSeconds = 0.005;

constexpr std::array kRecipes{
    ClipRecipe{"clicked.wav", "Clicked", false, -2.0, &recipes::clicked},
    ClipRecipe{"in.wav", "in", false, -1.0, &recipes::whooshIn},
    ClipRecipe{"out.wav", "out", false, -1.0, &recipes::whooshOut},
    ClipRecipe{"asset-move.wav", "asset move", false, -4.0, &recipes::assetMove},
    ClipRecipe{"fill.wav", "fill", true, -3.0, &recipes::fill},
    ClipRecipe{"powder.wav", "powder", true, -4.0, &recipes::powder},
    ClipRecipe{"glue.wav", "glue", false, -2.0, &recipes::glue},
    ClipRecipe{"switch.wav", "switch", false, -1.0, &recipes::switchClack},
    ClipRecipe{"bulb.wav", "bulb", false, -1.0, &recipes::bulb},
    ClipRecipe{"play.wav", "play", false, -1.0, &recipes::play},
    ClipRecipe{"play-button.wav", "Play", false, -2.0, &recipes::playButton},
    ClipRecipe{"selection.wav", "selection", false, -4.0, &recipes::selection},
    ClipRecipe{"fly-back.wav", "fly back", false, -6.0, &recipes::flyBack},
    ClipRecipe{"boil.wav", "boil", false, -2.0, &recipes::boil},
    ClipRecipe{"music.wav", "music (registry entry 0)", true, -3.0, &recipes::music},
    ClipRecipe{"pop.wav", "effect player: click, particle", false, -1.0, &recipes::pop},
    ClipRecipe{"sparkle.wav", "effect player: particle", false, -2.0, &recipes::sparkle},
    ClipRecipe{"celebration.wav", "effect player: celebration", false, -1.0, &recipes::celebration},
    ClipRecipe{"boom.wav", "effect player: boom", false, -1.0, &recipes::boom},
    ClipRecipe{"whoosh.wav", "effect player: whoosh", false, -1.0, &recipes::whoosh},
    ClipRecipe{"light-on.wav", "effect player: light on", false, -1.0, &recipes::lightOn},
    ClipRecipe{"light-off.wav", "effect player: light off", false, -1.0, &recipes::lightOff},
    ClipRecipe{"hooray.wav", "effect player: celebration", false, -1.0, &recipes::hooray},
    ClipRecipe{"twinkle.wav", "effect player: particle", false, -2.0, &recipes::twinkle},
    ClipRecipe{"swish.wav", "effect player: brush, duster, wiper", false, -3.0, &recipes::swish},
    ClipRecipe{"splash.wav", "effect player: shower, sponge", false, -2.0, &recipes::splash},
    ClipRecipe{"pluck.wav", "effect player: leaves, strawberry", false, -2.0, &recipes::pluck},
};

std::uint64_t streamSeed(std::uint64_t seed, std::string_view name) {
  std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash ^ (seed * 0x9E3779B97F4A7C15ULL);
}
}  // namespace

std::span<const ClipRecipe> SoundBank::recipes() {
  return kRecipes;
}

const ClipRecipe* SoundBank::find(std::string_view fileName) {
  for (const ClipRecipe& recipe : kRecipes) {
    if (recipe.fileName == fileName) return &recipe;
  }
  return nullptr;
}

Clip SoundBank::render(const ClipRecipe& recipe, std::uint64_t seed) {
  Random random(streamSeed(seed, recipe.fileName));
  Clip clip = recipe.render(random);
  clip.highPass(kDcCutoffHz, recipe.loops);
  if (recipe.loops) {
    clip.removeMean();
  } else {
    clip.fadeEdges(kFadeInSeconds, kFadeOutSeconds);
    clip.removeMean(kFadeInSeconds, kFadeOutSeconds);
  }
  clip.normalise(recipe.peakDbfs);
  return clip;
}

}  // namespace fz::sfxgen
