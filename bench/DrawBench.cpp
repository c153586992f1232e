// How long one frame of the main menu takes to draw: the software renderer that headless
// pictures use, and the window's accelerated renderer where a display offers one.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/sdl/render/PictureCheck.h"
#include "platform/sdl/render/Renderer.h"
#include "platform/sdl/render/SoftwareFrame.h"
#include "platform/systems/Camera.h"

namespace {

#ifdef FIZZY_BUILD_CONTENT_DIR
const char* const kContent = FIZZY_BUILD_CONTENT_DIR;
#else
const char* const kContent = FIZZY_SOURCE_CONTENT_DIR;
#endif

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The menu scene after a second of play, so that its effects are in full swing.
std::unique_ptr<fz::Engine> menuEngine() {
  auto engine = std::make_unique<fz::Engine>();
  engine->setHeadless(true);
  engine->setContentDir(kContent);
  fz::SceneLoader loader(kContent);
  loader.setAssetCheck("art", fz::checkPicture);
  engine->setSceneSource(loader.source());
  engine->loadScene(0);
  for (int i = 0; i < 60; ++i) engine->runFrame(1.0f / 60);
  return engine;
}

bool menuLoaded(benchmark::State& state, const fz::Engine& engine) {
  if (!engine.fatalErrors().empty()) {
    state.SkipWithError(("the menu scene does not load: " + engine.fatalErrors().front()).c_str());
    return false;
  }
  return true;
}

// Pictures and text already rasterised: the cost of every later frame.
void DrawMenuSoftware(benchmark::State& state) {
  auto engine = menuEngine();
  if (!menuLoaded(state, *engine)) return;
  fz::SoftwareFrame frame(kWidth, kHeight, &engine->log());
  frame.draw(*engine);
  for (auto _ : state) {
    frame.draw(*engine);
    benchmark::DoNotOptimize(frame.surface()->pixels);
  }
}
BENCHMARK(DrawMenuSoftware)->Unit(benchmark::kMillisecond);

// The first picture of a run: every SVG rasterised and every text rendered anew.
void DrawMenuSoftwareFirstFrame(benchmark::State& state) {
  auto engine = menuEngine();
  if (!menuLoaded(state, *engine)) return;
  for (auto _ : state) {
    fz::SoftwareFrame frame(kWidth, kHeight, &engine->log());
    frame.draw(*engine);
    benchmark::DoNotOptimize(frame.surface()->pixels);
  }
}
BENCHMARK(DrawMenuSoftwareFirstFrame)->Unit(benchmark::kMillisecond);

// A hidden window's accelerated renderer, without vsync; reading one pixel back waits for the
// frame to be finished.
void DrawMenuAccelerated(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError((std::string("no display: ") + SDL_GetError()).c_str());
    return;
  }
  SDL_Window* window =
      SDL_CreateWindow("Fizzy Lab bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth,
                       kHeight, SDL_WINDOW_HIDDEN);
  SDL_Renderer* target =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!target) {
    state.SkipWithError((std::string("no accelerated renderer: ") + SDL_GetError()).c_str());
  } else {
    SDL_RendererInfo info;
    SDL_GetRendererInfo(target, &info);
    state.SetLabel(info.name);
    auto engine = menuEngine();
    if (menuLoaded(state, *engine)) {
      engine->service<fz::Camera>().setOutputSize(kWidth, kHeight);
      auto renderer = std::make_unique<fz::Renderer>(target, &engine->log());
      Uint32 pixel = 0;
      renderer->draw(*engine);
      for (auto _ : state) {
        renderer->draw(*engine);
        SDL_Rect one{kWidth / 2, kHeight / 2, 1, 1};
        SDL_RenderReadPixels(target, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
      }
    }
    SDL_DestroyRenderer(target);
  }
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(DrawMenuAccelerated)->Unit(benchmark::kMillisecond);

}  // namespace
