#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "platform/core/Math.h"
#include "platform/nodes/Text.h"

namespace fz {

class Log;

// Rendered lines of UI text for one SDL renderer, at the pixel size they are shown at.
struct TextPicture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // output pixels, outline included
};

// What a text looks like on screen, in output pixels: the key of a rendered text.
struct TextLook {
  std::string text;
  int fontPixels = 0;
  int wrapPixels = 0;  // 0: break only at newlines
  TextAlign alignment = TextAlign::Center;
  Color color;
  Color outlineColor;
  int outlinePixels = 0;
  friend auto operator<=>(const TextLook& a, const TextLook& b) {
    auto tie = [](const TextLook& t) {
      return std::tuple(t.text, t.fontPixels, t.wrapPixels, static_cast<int>(t.alignment),
                        t.color.r, t.color.g, t.color.b, t.outlineColor.r, t.outlineColor.g,
                        t.outlineColor.b, t.outlinePixels);
    };
    return tie(a) <=> tie(b);
  }
  friend bool operator==(const TextLook& a, const TextLook& b) { return (a <=> b) == 0; }
};

// Renders text with SDL2_ttf in the game's font (found through fontconfig) and keeps each
// rendering while it is drawn; one not drawn for a few seconds is let go.
class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, Log* log);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  static constexpr const char* kFontPattern = "DejaVu Sans:bold";

  // nullptr for empty text or when no font could be opened. Colours are baked in: a tint is
  // the vertex colour the caller draws with.
  const TextPicture* picture(const TextLook& look);
  void endFrame();

  // What picture() would render, in output pixels, without keeping a texture (a renderer is not
  // needed): the rendering's size, and the columns its ink spans (a centred text's rendering is
  // as wide as its wrap; its letters stand in the middle). False when no font could be opened.
  struct Measure {
    int width = 0, height = 0;
    int inkLeft = 0, inkRight = 0;  // first column with ink, one past the last
  };
  bool measure(const TextLook& look, Measure& out);
  // The characters of `text` (UTF-8) that the font has no glyph for, each once, in order;
  // empty when it draws them all.
  std::string missingGlyphs(const std::string& text);

  // The font file in use (empty when fontconfig knows none).
  const std::filesystem::path& fontFile();

 private:
  struct Entry {
    TextPicture picture;
    long lastUsed = 0;
  };
  TTF_Font* font(int pixels, int outline);
  SDL_Surface* render(const TextLook& look);

  SDL_Renderer* renderer_;
  Log* log_;
  bool ttfReady_ = false;
  bool fontMissingLogged_ = false;
  bool fontLookedUp_ = false;
  std::filesystem::path fontFile_;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
  std::map<TextLook, Entry> entries_;
  long frame_ = 0;
};

}  // namespace fz
