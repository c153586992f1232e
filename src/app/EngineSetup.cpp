/*
 * Turns the parsed command line into engine state: settings, services, sound, content checks and
 * the backend that shows the game. The steps are separate functions that share nothing but the
 * engine, the loader and the options handed to them.
 */
#include "app/EngineSetup.h"

#include <iostream>

#include "platform/adsdk/MobileAds.h"
#include "platform/adsdk/TestAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/rating/GrownUpGate.h"
#include "platform/scene/SceneLoader.h"
#include "platform/sdl/HeadlessBackend.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SoundCheck.h"
#include "platform/sdl/WindowBackend.h"
#include "platform/sdl/render/PictureCheck.h"
#include "platform/systems/PointerSystem.h"
#include "platform/systems/TriggerSystem.h"
#include "platform/tween/Tweens.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/web/WebBackend.h"
#endif

namespace fizzy {

void configureEngine(fz::Engine& engine, const Options& options) {
  // Log lines go to standard error and the trace echo to standard output, so that either can be
  // redirected without the other.
  engine.log().setStream(&std::cerr);
  engine.log().setInfoShown(options.verbose);
  if (options.trace) engine.trace().setEcho(&std::cout);
  // Nothing in the game reads its trace back: lines kept would only grow for the whole run.
  engine.trace().setKeepLines(false);
  engine.setSeed(options.seed);
  // Without --seed the gate's sums come from the system, so no child learns one by heart.
  if (options.seedGiven) engine.service<fz::GrownUpGate>().repeatFrom(options.seed);
  engine.setHeadless(options.headless);
  // Both a script file and the built-in autoplay count as scripted play.
  engine.setScripted(!options.script.empty() || options.autoplay);
  engine.device().networkReachable = !options.offline;
}

void installSystems(fz::Engine& engine, const Options& options) {
  // The results are dropped here: the calls are made to have the engine hold these systems before
  // a scene needs them.
  engine.service<fz::PointerSystem>();
  engine.service<fz::Tweens>();
  engine.service<fz::TriggerSystem>();
  auto& ads = engine.service<fz::MobileAds>();
  // A word that names no mode leaves the network's mode as it was; parseOptions has already
  // reported it as an error.
  if (auto mode = fz::parseAdNetworkMode(options.ads)) ads.network().setMode(*mode);
}

void openSound(fz::Engine& engine, const Options& options) {
  if (!options.headless) engine.service<fz::SdlAudioOutput>().open();
}

void installContentChecks(fz::SceneLoader& loader) {
  // Registered by the name of a content subfolder. The check returns false with the reason in
  // `why` when a file will not do.
  loader.setAssetCheck("art", [](const std::filesystem::path& file, std::string& why) {
    return fz::checkPicture(file, why);
  });
  loader.setAssetCheck("sounds", [](const std::filesystem::path& file, std::string& why) {
    return fz::checkSoundClip(file, why);
  });
}

// The caller owns the backend. Null means that the window could not be opened, with the reason in
// `error`; a headless run does not open anything here and leaves `error` alone.
std::unique_ptr<fz::Backend> makeBackend(fz::Engine& engine, const Options& options,
                                         std::string& error) {
  if (options.headless) return std::make_unique<fz::HeadlessBackend>(engine);
#ifdef __EMSCRIPTEN__
  auto window = std::make_unique<fz::WebBackend>(engine);  // the page's canvas
#else
  auto window = std::make_unique<fz::WindowBackend>(engine, options.fullscreen);
  // The game answers --gl-renderer-probe (see runApplication).
  window->setRendererProbe(fz::RendererChoice::thisProgramsProbe());
#endif
  if (!window->open(error)) return nullptr;
  return window;
}

}  // namespace fizzy
