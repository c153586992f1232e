#pragma once
#include <string>
#include <vector>

namespace fz {
class SceneLoader;
}

namespace fizzy {

class ExperimentCatalogue;

// Holds the experiment catalogue against the content: every row's scene file, autoplay script
// and next scene are there, and the carousel (scene 2) lays out one card a row, in unlock order:
// panel k of `Selection.Scenes` holds row k's card, whose button opens at the row's gate
// (`UnlockScene.myUnlockInd`) and plays the row's scene. One line a problem.
std::vector<std::string> checkCatalogue(const fz::SceneLoader& loader);
// The same for a catalogue already read (its reading's problems are the caller's).
void checkCatalogue(const fz::SceneLoader& loader, const ExperimentCatalogue& catalogue,
                    std::vector<std::string>& problems);

}  // namespace fizzy
