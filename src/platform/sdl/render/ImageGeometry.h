#pragma once
#include "platform/core/Math.h"
#include "platform/nodes/Image.h"
#include "platform/sdl/render/GeometryBatch.h"

namespace fz {

// Adds the visible part of a UI image (a quad `size` local units across, centred on the
// object) to a batch: all of it, or with `filled` only `fillAmount` of it from its fill origin.
// Horizontal origins: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial 360 sweeps clockwise
// from origin 0 bottom, 1 right, 2 top, 3 left; the cut follows the picture exactly.
void addImageGeometry(GeometryBatch& batch, const Affine& toScreen, Vec2 size, bool filled,
                      FillMethod method, int origin, float amount, SDL_Color color);

// Whether an image shows the whole of its quad: unfilled, or filled all the way.
bool showsWhole(bool filled, float amount);

// The plain quad of a picture, `size` local units across, centred on the object.
void addCentredQuad(GeometryBatch& batch, const Affine& toScreen, Vec2 size, SDL_Color color);

// The whole pixels SDL's software renderer copies an upright, unmirrored centred quad onto: it
// takes the quad's corners as addCentredQuad makes them and cuts its width and height to whole
// pixels. A picture rasterised at this size is copied pixel for pixel instead of stretched.
SDL_Point softwareCopySize(const Affine& toScreen, Vec2 size);

}  // namespace fz
