/*
 * Composes the background track from the given random source and renders it.
 */
#include "sfxgen/MusicTrack.h"
#include "sfxgen/Recipes.h"

namespace fz::sfxgen::recipes {

Clip music(Random& random) {
  return MusicTrack(random).render();
}

}  // namespace fz::sfxgen::recipes
