#pragma once
#include <SDL.h>

#include "platform/sdl/render/GeometryBatch.h"

namespace fz {

class Camera;
class ParticleSystem;

// Draws particle effects from one texture of particle shapes made when first needed (a disc, a
// star, a bubble and a soft puff, each at four sizes so that small particles are not sampled from a
// large picture). Each effect is one SDL_RenderGeometry call.
class ParticleDrawer {
 public:
  explicit ParticleDrawer(SDL_Renderer* renderer);
  ~ParticleDrawer();
  ParticleDrawer(const ParticleDrawer&) = delete;
  ParticleDrawer& operator=(const ParticleDrawer&) = delete;

  void draw(const ParticleSystem& effect, const Camera& camera);

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* atlas_ = nullptr;
  bool atlasTried_ = false;
  GeometryBatch batch_;
};

}  // namespace fz
