#pragma once
#include <string>

#include "platform/sdl/render/TextCache.h"

namespace fz {

class Log;
class Text;

// Whether a UI text fits its box as the game draws it: wrapped at the box's width in the game's
// font at the text's size (TextCache, as the renderer uses it), every line within the box's
// width (its outline may stand over the edge) and all of them within its height, every
// character with a glyph of its own in the font. Needs no window or renderer.
class TextFit {
 public:
  explicit TextFit(Log* log = nullptr) : cache_(nullptr, log) {}

  // Empty when `shown` (what the text would read, in some language) fits `text`'s box; else
  // why not, in design pixels: "is drawn 1480 x 135 and its box is 1320 x 104".
  std::string problem(const Text& text, const std::string& shown);
  // Where `shown`'s letters stand in `text`'s box, in design pixels from the box's centre,
  // outline included; empty when there is nothing to draw or no font.
  struct Ink {
    float left = 0, right = 0, height = 0;
    bool empty() const { return right <= left; }
  };
  Ink inkOf(const Text& text, const std::string& shown);

 private:
  TextCache cache_;
};

}  // namespace fz
