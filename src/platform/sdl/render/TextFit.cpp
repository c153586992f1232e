#include "platform/sdl/render/TextFit.h"

#include <cmath>

#include "platform/nodes/Text.h"
#include "platform/sdl/render/PictureCache.h"

namespace fz {

namespace {
std::string sizeText(float w, float h) {
  return std::to_string(std::lround(w)) + " x " + std::to_string(std::lround(h));
}
}  // namespace

// Measured at the design size, with the renderer's rounding of the font's pixels.
std::string TextFit::problem(const Text& text, const std::string& shown) {
  if (shown.empty()) return {};
  if (std::string missing = cache_.missingGlyphs(shown); !missing.empty())
    return "the font (" + cache_.fontFile().filename().string() + ") has no glyph for \"" +
           missing + "\"";
  TextLook look;
  look.text = shown;
  look.fontPixels = PictureCache::quantize(text.fontSize);
  const float render = static_cast<float>(look.fontPixels) / text.fontSize;
  const Vec2 box{std::fabs(text.size.x), std::fabs(text.size.y)};
  look.wrapPixels = static_cast<int>(std::lround(box.x * render));
  look.alignment = text.alignment;
  look.outlinePixels = static_cast<int>(std::lround(text.outlineWidth * render));
  int w = 0, h = 0;
  if (!cache_.measure(look, w, h)) return "cannot be measured: no font";
  const float width = static_cast<float>(w) / render, height = static_cast<float>(h) / render;
  const float edge = 2 * text.outlineWidth;
  if (width <= box.x + edge + 0.5f && height <= box.y + edge + 0.5f) return {};
  return "is drawn " + sizeText(width, height) + " and its box is " + sizeText(box.x, box.y);
}

}  // namespace fz
