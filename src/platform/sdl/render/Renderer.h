#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/Math.h"
#include "platform/sdl/render/GeometryBatch.h"
#include "platform/sdl/render/ParticleDrawer.h"
#include "platform/sdl/render/PictureCache.h"
#include "platform/sdl/render/PixelPainter.h"
#include "platform/sdl/render/TextCache.h"
#include "platform/systems/Camera.h"

namespace fz {

class Engine;
class Image;
class Scene;
class SpriteRenderer;
class Text;

// Draws the current frame of an engine onto an SDL renderer (a window's or a software one):
// the design picture letterboxed into the output by the engine's Camera, then every sprite, UI
// image, UI text and particle effect back to front in the engine's draw order. Pictures and texts
// are rendered at the size they are shown at and cached for the renderer.
class Renderer {
 public:
  Renderer(SDL_Renderer* target, Log* log);

  // What shows inside the picture where nothing is drawn, and in the bars around it.
  static constexpr Color kBackground{0.992f, 0.965f, 0.925f, 1};  // #FDF6EC
  static constexpr Color kBars{0, 0, 0, 1};

  // Draws the frame over the whole output, whose size the engine's Camera holds: the picture
  // and the pointer share that one mapping (nothing is presented).
  void draw(Engine& engine);

  PictureCache& pictures() { return pictures_; }

  // Frames so far whose view was filled with the background colour: those whose first drawn
  // thing is an opaque picture covering the whole view skip that fill, as nothing of it would
  // show. Off: every frame fills (the same picture, drawn slower).
  long backgroundFills() const { return backgroundFills_; }
  void setCoveredFillsSkipped(bool skip) { skipCoveredFills_ = skip; }

  // The surface the target draws into, for a software renderer made on a surface of the
  // caller's (a software frame): particles are then painted onto its pixels rather than filled
  // by SDL, and so are turned sprites. A window's software renderer is found out by itself. Null:
  // never painted directly.
  void setPixelSurface(SDL_Surface* surface) { pixelSurface_ = surface; }

 private:
  void drawSprite(const SpriteRenderer& sprite, const Camera& camera);
  void drawImage(const Image& image, const Camera& camera);
  void drawText(const Text& text, const Camera& camera);
  // The picture's texture for a local w x h quad under `toScreen`; nullptr if there is none.
  SDL_Texture* pictureFor(const std::string& file, const Affine& toScreen, Vec2 size);
  // The output pixels the picture is rasterised at for that quad.
  Vec2 shownPixels(const Affine& toScreen, Vec2 size) const;
  // A new scene's first frame lets the last one's pictures go; a scene built ahead gets its
  // pictures made a little each frame until it comes.
  void followScenes(const Engine& engine, const Camera& camera);
  void preparePictures(const Scene& scene, const Camera& camera);
  // The output outside `view` in the bar colour.
  void fillBars(const SDL_Rect& view);
  // The view in the background colour, unless `covered` by an opaque picture drawn next.
  void settleBackground(bool covered);
  bool coversView(const Affine& m, Vec2 size) const;
  // Nearest sampling for an upright picture shown at exactly its own size, linear otherwise.
  void sampleFor(SDL_Texture* texture, const Affine& m, Vec2 size);
  void flush(SDL_Texture* texture);
  bool drawsInOutputPixels(SDL_Rect& viewport) const;
  // The frame's own pixels within `view`, where they can be painted directly.
  std::optional<PixelTarget> pixelTarget(const SDL_Rect& view) const;
  // Paints a see-through colour covering the view onto the frame's pixels; false where SDL
  // must draw the image instead.
  bool paintVeil(const Image& image, const Affine& m, SDL_Color colour);
  // Paints a turned sprite's picture onto the frame's pixels; false if its texture's pixels
  // cannot be read, to be drawn by SDL instead.
  bool paintTurned(SDL_Texture* texture, const Affine& m, Vec2 size, SDL_Color tint);

  SDL_Renderer* target_;
  std::filesystem::path artDir_;
  PictureCache pictures_;
  TextCache texts_;
  ParticleDrawer particles_;
  GeometryBatch batch_;
  SDL_Surface* pixelSurface_ = nullptr;
  std::optional<PixelTarget> pixels_;  // this frame's, while it is drawn
  bool softwareWindow_ = false;        // a window's software renderer, drawing into its surface
  SDL_Rect view_{};                    // this frame's, in output pixels
  bool backgroundDue_ = false;         // the view is not filled yet and nothing was drawn in it
  bool skipCoveredFills_ = true;
  long backgroundFills_ = 0;
  std::uint64_t scenesSeen_ = 0;         // the engine's scene loads as of the last frame
  const Scene* preparedSeen_ = nullptr;  // the scene built ahead whose pictures are queued
};

// The world-to-output map of a camera as an affine map (y flips: output pixels go down).
Affine screenMap(const Camera& camera);

}  // namespace fz
