/*
 * Draws engine frames into a memory surface with SDL's software renderer and saves surfaces as PNG
 * files. The constructor makes surface, renderer and drawer in that order, since each needs the
 * one before; a failure stops it there with the reason in error_, and draw then does nothing.
 * savePng writes whatever the last draw left on the surface.
 */
#include "platform/sdl/render/SoftwareFrame.h"

#include <SDL_image.h>

#include "platform/core/Engine.h"
#include "platform/sdl/render/Renderer.h"
#include "platform/systems/Camera.h"

namespace fz {

SoftwareFrame::SoftwareFrame(int width, int height, Log* log) : width_(width), height_(height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    error_ = std::string("cannot make a picture surface: ") + SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    error_ = std::string("cannot make a software renderer: ") + SDL_GetError();
    return;
  }
  drawer_ = std::make_unique<Renderer>(renderer_, log);
  drawer_->setPixelSurface(surface_);
}

SoftwareFrame::~SoftwareFrame() {
  drawer_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareFrame::draw(Engine& engine) {
  if (!drawer_) return;
  engine.service<Camera>().setOutputSize(width_, height_);
  drawer_->draw(engine);
  // SDL may still hold queued copies and fills; they must land on the surface before its pixels
  // are read or saved.
  SDL_RenderFlush(renderer_);
}

bool SoftwareFrame::savePng(const std::filesystem::path& file, std::string& error) const {
  if (!surface_) {
    error = error_;
    return false;
  }
  return writePng(surface_, file, error);
}

bool writePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (IMG_SavePNG(surface, file.c_str()) != 0) {
    error = "cannot write " + file.string() + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace fz
