#include "sfxgen/SoundBank.h"

#include <array>

#include "sfxgen/Recipes.h"

namespace fz::sfxgen {

namespace {
// Low enough to leave the boom's thump alone, high enough to take out any offset.
constexpr double kDcCutoffHz = 18.0;
// A one-shot rises over its first 12 ms (a raised cosine: 10 % to 90 % in 7 ms), soft enough
// never to startle, quick enough that a tap still sounds like a tap.
constexpr double kFadeInSeconds = 0.012;
constexpr double kFadeOutSeconds = 0.005;

// The file name says the format: clips of 0.4 s and longer are Ogg Vorbis (a tenth of their WAV
// size); the shorter taps and clicks stay WAV, which starts without decoding and keeps their
// attacks exactly as made, for a few kilobytes each.
//
// Levels: the music is the reference (-18 dBFS, played at the registry's 0.45, so heard at
// about -25). An entry played at 0.8 sits at -23, one at full volume at -24 (the effect player's
// clips too), the loops that run under a step a little lower, rewards a little higher, and
// "not yet", which the registry plays at 0.3, at -14.5: each lands within 2 dB of the music.
constexpr std::array kRecipes{
    ClipRecipe{"clicked.wav", "Clicked", false, -24.0, &recipes::clicked},
    ClipRecipe{"in.ogg", "in", false, -23.0, &recipes::whooshIn},
    ClipRecipe{"out.ogg", "out", false, -23.0, &recipes::whooshOut},
    ClipRecipe{"asset-move.wav", "asset move", false, -23.0, &recipes::assetMove},
    ClipRecipe{"fill.ogg", "fill", true, -25.0, &recipes::fill},
    ClipRecipe{"powder.ogg", "powder", true, -25.0, &recipes::powder},
    ClipRecipe{"glue.ogg", "glue", false, -23.0, &recipes::glue},
    ClipRecipe{"switch.wav", "switch", false, -24.0, &recipes::switchClack},
    ClipRecipe{"bulb.ogg", "bulb", false, -24.0, &recipes::bulb},
    ClipRecipe{"play.ogg", "play", false, -24.0, &recipes::play},
    ClipRecipe{"play-button.wav", "Play", false, -24.0, &recipes::playButton},
    ClipRecipe{"selection.wav", "selection", false, -23.0, &recipes::selection},
    ClipRecipe{"fly-back.ogg", "fly back", false, -22.0, &recipes::flyBack},
    ClipRecipe{"not-yet.wav", "not yet", false, -14.5, &recipes::notYet},
    ClipRecipe{"boil.ogg", "boil", false, -23.0, &recipes::boil},
    ClipRecipe{"music.ogg", "music (registry entry 0)", true, -18.0, &recipes::music},
    ClipRecipe{"pop.wav", "effect player: click, particle", false, -24.0, &recipes::pop},
    ClipRecipe{"sparkle.ogg", "effect player: particle", false, -24.0, &recipes::sparkle},
    ClipRecipe{"celebration.ogg", "effect player: celebration", false, -23.0,
               &recipes::celebration},
    ClipRecipe{"boom.ogg", "effect player: boom", false, -23.0, &recipes::boom},
    ClipRecipe{"whoosh.ogg", "effect player: whoosh", false, -24.0, &recipes::whoosh},
    ClipRecipe{"light-on.wav", "effect player: light on", false, -24.0, &recipes::lightOn},
    ClipRecipe{"light-off.wav", "effect player: light off", false, -24.0, &recipes::lightOff},
    ClipRecipe{"hooray.ogg", "effect player: celebration", false, -23.0, &recipes::hooray},
    ClipRecipe{"twinkle.ogg", "effect player: particle", false, -24.0, &recipes::twinkle},
    ClipRecipe{"swish.ogg", "effect player: brush, duster, wiper", false, -24.0, &recipes::swish},
    ClipRecipe{"splash.ogg", "effect player: shower, sponge", false, -24.0, &recipes::splash},
    ClipRecipe{"pluck.wav", "effect player: leaves, strawberry", false, -24.0, &recipes::pluck},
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
  clip.level(recipe.levelDbfs);
  return clip;
}

}  // namespace fz::sfxgen
