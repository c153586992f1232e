#pragma once
#include <memory>

#include "app/Options.h"

namespace fz {
class Backend;
class Engine;
class SceneLoader;
}  // namespace fz

namespace fizzy {

// Everything the game needs from the engine before its first scene: log and trace, seed,
// device, the systems of a frame (pointer, tweens, contacts, advertisements), sound output.
void configureEngine(fz::Engine& engine, const Options& options);
void installSystems(fz::Engine& engine, const Options& options);
// The sound output of a windowed run (nothing when headless). Called once: without a device a
// second call would try it, and report it, again.
void openSound(fz::Engine& engine, const Options& options);
// Content rules that need the drawing layer (pictures must decode).
void installContentChecks(fz::SceneLoader& loader);
std::unique_ptr<fz::Backend> makeBackend(fz::Engine& engine, const Options& options,
                                         std::string& error);

}  // namespace fizzy
