#pragma once
#include <filesystem>
#include <string>

#include "platform/core/Input.h"

namespace fz {

class Engine;

// Where frames come from and go to: a window with sound, or nothing at all (headless).
class Backend {
 public:
  virtual ~Backend() = default;
  // Reads the window's events into the input state (mouse/touch, back key, close).
  virtual void pollInput(InputState& input) = 0;
  // Shows the frame that was just run.
  virtual void present(Engine& engine) = 0;
  // Writes what the game shows now as a PNG file.
  virtual bool savePicture(Engine& engine, const std::filesystem::path& png,
                           std::string& error) = 0;
  // Seconds of the next frame: real time in a window, a fixed 1/60 s headless.
  virtual float nextFrameSeconds() = 0;
  // How long the last present waited for the display's next refresh (none headless): a frame's
  // own cost is its time less this.
  virtual double pacedSeconds() const { return 0; }
};

}  // namespace fz
