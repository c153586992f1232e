#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/sdl/DesktopFullscreen.h"
#include "platform/sdl/FramePacer.h"

namespace fz {

class Engine;
class Renderer;

// The game in a desktop window: "Fizzy Lab", 1280 x 720 at first, resizable, F11 (or
// --fullscreen) for full screen; the design picture is letterboxed into whatever shape the window
// has. Mouse and touch are one pointer; Escape and the phone's back button are the back key.
// It also carries out the device services: keeping the screen awake, rumble, opening URLs.
class WindowBackend : public Backend {
 public:
  static constexpr int kStartWidth = 1280;
  static constexpr int kStartHeight = 720;
  static constexpr float kLongestFrame = 0.1f;  // seconds; a stall does not jump the game
  // The desktop's name for the game: its menu entry, icon and metadata are called so.
  static constexpr const char* kDesktopId = FIZZY_PACKAGE_NAME;
  static constexpr const char* kIconFile = "app-icon.svg";  // in the content's art/
  static constexpr int kIconSize = 128;

  WindowBackend(Engine& engine, bool fullscreen, bool vsync = true);
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  // Opens the window and its renderer; false with a reason when there is no display.
  bool open(std::string& error);
  // The program that finds out what the GL here is, without the GL in this process (see
  // RendererChoice); without one, the GL is tried in this process.
  void setRendererProbe(std::vector<std::string> command) { rendererProbe_ = std::move(command); }

  void pollInput(InputState& input) override;
  void present(Engine& engine) override;
  bool savePicture(Engine& engine, const std::filesystem::path& png, std::string& error) override;
  float nextFrameSeconds() override;
  double pacedSeconds() const override { return pacedSeconds_; }

  void setFullscreen(bool fullscreen);
  bool fullscreen() const { return fullscreen_; }
  SDL_Window* window() const { return window_; }
  bool pictureShown() const { return shownOnce_; }  // a first picture has been presented
  // The renderer's output size in pixels (the window's pixels on a high-density screen).
  void outputSize(int& width, int& height) const;

 protected:
  // Out of the child's sight: hidden, minimised, or another window has the focus.
  virtual bool away() const;
  // Waits, reading the window's events into the input, until the game is no longer away or a
  // quit is asked for.
  virtual void waitForReturn(InputState& input);
  void handle(const SDL_Event& event, InputState& input);

 private:
  void handleKey(const SDL_KeyboardEvent& key, InputState& input);
  void handleFinger(const SDL_TouchFingerEvent& finger, InputState& input);
  void pointerAt(InputState& input, float windowX, float windowY) const;
  void outputResized();
  void drawFrame(Engine& engine, int& width, int& height);
  void applyDeviceServices();
  void openHaptic();
  void showIcon();
  void readRefreshRate();
  void holdWhileAway(InputState& input);

  Engine& engine_;
  bool fullscreen_;
  DesktopFullscreen desktopFullscreen_;
  bool vsync_;
  bool videoInit_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  bool hapticInit_ = false;
  SDL_Haptic* haptic_ = nullptr;
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
  bool focusLost_ = false;  // told by the window's events: a window never focused has not lost it
  int appliedSleepTimeout_ = 0x7fffffff;  // none applied yet
  uint64_t lastCounter_ = 0;
  FramePacer pacer_;
  std::vector<std::string> rendererProbe_;
  double pacedSeconds_ = 0;  // the last present's wait for the next refresh
  bool shownOnce_ = false;   // the first picture's time is logged
};

}  // namespace fz
