#pragma once

#include "sfxgen/Clip.h"
#include "sfxgen/Random.h"

// The recipe of every clip the game plays. Each takes its own random stream and returns the raw
// render; SoundBank masters it (DC, fades, level). Looping recipes return exactly one seamless
// period.
namespace fz::sfxgen::recipes {

// Buttons and moves.
Clip clicked(Random& random);
Clip whooshIn(Random& random);
Clip whooshOut(Random& random);
Clip assetMove(Random& random);
Clip selection(Random& random);
Clip playButton(Random& random);
Clip switchClack(Random& random);
Clip flyBack(Random& random);
Clip notYet(Random& random);

// The lab bench.
Clip fill(Random& random);
Clip powder(Random& random);
Clip glue(Random& random);
Clip bulb(Random& random);
Clip boil(Random& random);

// Rewards and effects.
Clip play(Random& random);
Clip pop(Random& random);
Clip sparkle(Random& random);
Clip celebration(Random& random);
Clip boom(Random& random);
Clip whoosh(Random& random);
Clip lightOn(Random& random);
Clip lightOff(Random& random);

// The effect player's extra clips (PlayerSounds.cpp).
Clip hooray(Random& random);
Clip twinkle(Random& random);
Clip swish(Random& random);
Clip splash(Random& random);
Clip pluck(Random& random);

// The background music.
Clip music(Random& random);

// Shared gestures.
// A small mechanical clack (two contacts meeting); `pitch` 1 is a wall switch.
void addClack(Clip& clip, Random& random, double at, double pitch);
// A bright bell tinkle at `hz` that rings for about three times `decay`.
void addTinkle(Clip& clip, double at, double hz, double gain, double decay);
// Tiny resonant bubbles: a sine whose pitch rises as the bubble closes.
void addBubble(Clip& clip, double at, double hz, double rise, double decay, double gain);

}  // namespace fz::sfxgen::recipes
