#pragma once
#include <SDL.h>

#include <vector>

#include "platform/core/Math.h"

namespace fz {

// Triangles with one texture (or none), sent to SDL_RenderGeometry in one call. Every drawn
// thing goes through here, so that rotation, non-uniform scale and any parent chain are drawn
// exactly as their affine maps say. A lone upright quad is copied as a rectangle instead, the
// same picture at a fraction of the software renderer's cost.
class GeometryBatch {
 public:
  // A quad whose corners are given in order top-left, top-right, bottom-right, bottom-left,
  // with the texture's sub-rectangle u0..u1, v0..v1 spread over it.
  void addQuad(const SDL_FPoint corners[4], SDL_Color color, float u0 = 0, float v0 = 0,
               float u1 = 1, float v1 = 1);
  // A fan around a centre; `ring` points in order, each with its texture coordinates.
  void addFan(SDL_FPoint centre, SDL_FPoint centreUv, const std::vector<SDL_FPoint>& ring,
              const std::vector<SDL_FPoint>& ringUv, SDL_Color color);

  bool empty() const { return indices_.empty(); }
  void clear();
  // Draws and empties the batch.
  void flush(SDL_Renderer* renderer, SDL_Texture* texture);

 private:
  int vertex(SDL_FPoint position, SDL_FPoint uv, SDL_Color color);

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int quads_ = 0;
  bool fans_ = false;
};

// Tags a texture without any transparent pixel, so that an untinted copy of it need not blend.
void markOpaque(SDL_Texture* texture);
bool markedOpaque(SDL_Texture* texture);

// 0..1 colour to SDL's bytes.
SDL_Color toSdlColor(Color c);
// Channel-wise product, as a tint is applied.
Color multiply(Color a, Color b);

}  // namespace fz
