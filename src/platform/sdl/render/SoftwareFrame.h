#pragma once
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

namespace fz {

class Engine;
class Log;
class Renderer;

// A picture of the game drawn without any window or video driver: SDL's software renderer on
// a surface of the design size. Caches of pictures and text live as long as the frame does.
class SoftwareFrame {
 public:
  SoftwareFrame(int width, int height, Log* log);
  ~SoftwareFrame();
  SoftwareFrame(const SoftwareFrame&) = delete;
  SoftwareFrame& operator=(const SoftwareFrame&) = delete;

  bool ready() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }

  // Draws the engine's current frame onto the surface. The surface is the engine's output while
  // it draws: the engine's Camera is set to its size (a headless run's is that size already).
  void draw(Engine& engine);
  // The drawn pixels (ARGB8888).
  SDL_Surface* surface() const { return surface_; }
  Renderer& renderer() { return *drawer_; }

  // Writes the surface as a PNG file (its folder is made if needed).
  bool savePng(const std::filesystem::path& file, std::string& error) const;

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Renderer> drawer_;
  std::string error_;
};

// Writes any surface as a PNG file, making its folder when needed.
bool writePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);

}  // namespace fz
