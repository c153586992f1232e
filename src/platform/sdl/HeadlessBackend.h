#pragma once
#include <memory>

#include "platform/core/Backend.h"

namespace fz {

class Engine;
class SoftwareFrame;

// No window and no sound device: scripts drive the input, frames are a fixed 1/60 s, and a
// picture is drawn in software at the design size only when one is asked for.
class HeadlessBackend : public Backend {
 public:
  static constexpr int kWidth = 1920;
  static constexpr int kHeight = 1080;

  explicit HeadlessBackend(Engine& engine);
  ~HeadlessBackend() override;

  void pollInput(InputState& /*input*/) override {}
  void present(Engine& /*engine*/) override {}
  bool savePicture(Engine& engine, const std::filesystem::path& png, std::string& error) override;
  float nextFrameSeconds() override { return 1.0f / 60.0f; }

 private:
  std::unique_ptr<SoftwareFrame> frame_;  // made at the first picture
};

}  // namespace fz
