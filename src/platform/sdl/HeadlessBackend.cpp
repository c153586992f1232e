#include "platform/sdl/HeadlessBackend.h"

#include "platform/core/Engine.h"
#include "platform/sdl/render/SoftwareFrame.h"
#include "platform/systems/Camera.h"

namespace fz {

// Script pointer positions are design pixels, so the camera looks at a design-sized output.
HeadlessBackend::HeadlessBackend(Engine& engine) {
  engine.service<Camera>().setOutputSize(kWidth, kHeight);
}

HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::savePicture(Engine& engine, const std::filesystem::path& png,
                                  std::string& error) {
  if (!frame_) frame_ = std::make_unique<SoftwareFrame>(kWidth, kHeight, &engine.log());
  if (!frame_->ready()) {
    error = frame_->error();
    frame_.reset();
    return false;
  }
  frame_->draw(engine);
  return frame_->savePng(png, error);
}

}  // namespace fz
