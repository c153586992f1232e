#include "app/EngineSetup.h"

#include <iostream>

#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/sdl/HeadlessBackend.h"
#include "platform/sdl/WindowBackend.h"

namespace fizzy {

void configureEngine(fz::Engine& engine, const Options& options) {
  engine.log().setStream(&std::cerr);
  if (options.trace) engine.trace().setEcho(&std::cout);
  engine.setSeed(options.seed);
  engine.setHeadless(options.headless);
  engine.device().networkReachable = !options.offline;
}

void installSystems(fz::Engine& /*engine*/, const Options& /*options*/, fz::Backend& /*backend*/) {
}

void installContentChecks(fz::SceneLoader& /*loader*/) {}

std::unique_ptr<fz::Backend> makeBackend(fz::Engine& engine, const Options& options,
                                         std::string& error) {
  if (options.headless) return std::make_unique<fz::HeadlessBackend>(engine);
  auto window = std::make_unique<fz::WindowBackend>(engine, options.fullscreen);
  if (!window->open(error)) return nullptr;
  return window;
}

}  // namespace fizzy
