// How long one frame of the main menu takes to draw: the software renderer that headless
// pictures use, and the window's accelerated renderer where a display offers one.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/sdl/render/PictureCheck.h"
#include "platform/sdl/render/PixelPainter.h"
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

// Ways of drawing the volcano's smoke in software at 1920 x 1080: 40 soft puffs of 120 to 340
// pixels across, tinted grey and faded, about 2.2 Mpx of squares in all. 0: SDL fills each as
// two textured triangles of one 128-pixel picture (SDL_RenderGeometry); 1: SDL copies that
// picture scaled (SDL_RenderCopyF); 2: SDL copies a picture made at each puff's own size, with
// no scaling but with the tint and fade (what pre-scaled puff pictures would cost); 3: the same
// without tint or fade (the least any SDL copy of the puffs costs); 4: painted onto the frame's
// pixels (paintRound, what the game does). "per_px" is the time per pixel of the puffs' squares.
struct Puff {
  SDL_FPoint centre;
  float diameter;
};

SDL_Texture* puffPicture(SDL_Renderer* renderer, int size) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < size; ++x) {
      const float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
      const float fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
      const float r = std::hypot(fx, fy);
      const float t = std::fmin(std::fmax((r - 0.55f) / 0.45f, 0.0f), 1.0f);
      const float a = r >= 1 ? 0 : 1 - t * t * (3 - 2 * t);
      row[x] = static_cast<Uint32>(std::lround(a * 255)) << 24 | 0xFFFFFFu;
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, s);
  SDL_FreeSurface(s);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

void DrawSmokePuffsSoftware(benchmark::State& state) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) return state.SkipWithError(SDL_GetError());
  std::vector<Puff> puffs;
  double covered = 0;
  for (int i = 0; i < 40; ++i) {
    const float d = 120 + 220.0f * static_cast<float>(i) / 40;
    puffs.push_back(
        {{960 + 120 * std::sin(static_cast<float>(i) * 1.3f), 860 - 20.0f * static_cast<float>(i)},
         d});
    covered += static_cast<double>(d) * d;
  }
  const SDL_Color tint{0xB8, 0xBE, 0xC9, 150};
  SDL_Texture* shared = puffPicture(renderer, 128);
  std::vector<SDL_Texture*> ownSize;
  const auto method = state.range(0);
  if (method == 2 || method == 3)
    for (const Puff& p : puffs)
      ownSize.push_back(puffPicture(renderer, static_cast<int>(std::lround(p.diameter))));
  const SDL_Rect whole{0, 0, kWidth, kHeight};
  const auto pixels = fz::PixelTarget::of(surface, whole);

  auto drawAll = [&] {
    switch (method) {
      case 0: {
        std::vector<SDL_Vertex> v;
        std::vector<int> index;
        for (const Puff& p : puffs) {
          const float h = p.diameter / 2;
          const int first = static_cast<int>(v.size());
          v.push_back({{p.centre.x - h, p.centre.y - h}, tint, {0, 0}});
          v.push_back({{p.centre.x + h, p.centre.y - h}, tint, {1, 0}});
          v.push_back({{p.centre.x + h, p.centre.y + h}, tint, {1, 1}});
          v.push_back({{p.centre.x - h, p.centre.y + h}, tint, {0, 1}});
          for (int k : {0, 1, 2, 0, 2, 3}) index.push_back(first + k);
        }
        SDL_RenderGeometry(renderer, shared, v.data(), static_cast<int>(v.size()), index.data(),
                           static_cast<int>(index.size()));
        break;
      }
      case 1:
        SDL_SetTextureColorMod(shared, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(shared, tint.a);
        for (const Puff& p : puffs) {
          const float h = p.diameter / 2;
          const SDL_FRect to{p.centre.x - h, p.centre.y - h, p.diameter, p.diameter};
          SDL_RenderCopyF(renderer, shared, nullptr, &to);
        }
        break;
      case 2:
      case 3:
        for (size_t i = 0; i < puffs.size(); ++i) {
          int w = 0;
          SDL_QueryTexture(ownSize[i], nullptr, nullptr, &w, nullptr);
          SDL_SetTextureColorMod(ownSize[i], method == 2 ? tint.r : 255, method == 2 ? tint.g : 255,
                                 method == 2 ? tint.b : 255);
          SDL_SetTextureAlphaMod(ownSize[i], method == 2 ? tint.a : 255);
          const SDL_Rect to{static_cast<int>(puffs[i].centre.x) - w / 2,
                            static_cast<int>(puffs[i].centre.y) - w / 2, w, w};
          SDL_RenderCopy(renderer, ownSize[i], nullptr, &to);
        }
        break;
      default:
        for (const Puff& p : puffs)
          fz::paintRound(*pixels, p.centre, p.diameter / 2, fz::RoundShape::Puff, tint);
    }
    SDL_RenderFlush(renderer);
  };
  for (auto _ : state) {
    drawAll();
    benchmark::DoNotOptimize(surface->pixels);
  }
  static const char* const kLabels[] = {"SDL triangles", "SDL scaled copy",
                                        "SDL copy of own-size pictures, tinted",
                                        "SDL copy of own-size pictures, untinted", "painted"};
  state.SetLabel(kLabels[method]);
  // Seconds per pixel of the puffs' squares (shown with an SI prefix: "2n" is 2 ns).
  state.counters["per_px"] = benchmark::Counter(
      covered, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  for (SDL_Texture* t : ownSize) SDL_DestroyTexture(t);
  SDL_DestroyTexture(shared);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(DrawSmokePuffsSoftware)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
