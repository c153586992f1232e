#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/sdl/render/GeometryBatch.h"
#include "platform/sdl/render/PixelPainter.h"

namespace fz {

class Camera;
class ParticleSystem;

// Draws particle effects from one texture of particle shapes (a disc, a star, a bubble and a soft
// puff, each at four sizes so that small particles are not sampled from a large picture), each
// shape at each size painted when a particle first needs it. Each effect is one SDL_RenderGeometry
// call, or, where the frame's pixels can be written directly (SDL's software renderer), painted
// onto them: discs and puffs from their formula, the others from the same shapes.
class ParticleDrawer {
 public:
  explicit ParticleDrawer(SDL_Renderer* renderer);
  ~ParticleDrawer();
  ParticleDrawer(const ParticleDrawer&) = delete;
  ParticleDrawer& operator=(const ParticleDrawer&) = delete;

  // `direct`: the frame's pixels, when they are to be painted rather than drawn by SDL (what SDL
  // has queued must have been drawn already).
  void draw(const ParticleSystem& effect, const Camera& camera,
            const PixelTarget* direct = nullptr);

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* atlas_ = nullptr;
  bool atlasTried_ = false;
  std::array<bool, 16> painted_{};         // shape by shape, size by size
  std::vector<std::uint8_t> atlasPixels_;  // the atlas, premultiplied R, G, B, A
  GeometryBatch batch_;
};

}  // namespace fz
