/*
 * Checks a text against its box by rendering it off screen and converting the result back to
 * design pixels. problem() asks first for missing glyphs, then compares the extent from inkOf()
 * with the box.
 */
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

// Measured at the design size, with the renderer's rounding of the font's pixels, and placed in
// the box as the renderer places it (Renderer::drawText).
TextFit::Ink TextFit::inkOf(const Text& text, const std::string& shown) {
  // Written as a negation so that NaN is refused along with zero and negative sizes, before the
  // division below.
  if (shown.empty() || !(text.fontSize > 0)) return {};
  TextLook look;
  look.text = shown;
  look.fontPixels = PictureCache::quantize(text.fontSize);
  // Output pixels per design pixel: a size of 50 rendered at 48 gives 0.96, so a 500 wide box
  // wraps at 480.
  const float render = static_cast<float>(look.fontPixels) / text.fontSize;
  const float box = std::fabs(text.size.x);
  look.wrapPixels = static_cast<int>(std::lround(box * render));
  look.alignment = text.alignment;
  look.outlinePixels = static_cast<int>(std::lround(text.outlineWidth * render));
  TextCache::Measure m;
  if (!cache_.measure(look, m) || m.inkRight <= m.inkLeft) return {};
  const float w = static_cast<float>(m.width) / render;
  float left = -w / 2;
  if (text.alignment == TextAlign::Left) left = -box / 2;
  // With the box's centre at 0, a 200 wide box and a 60 wide rendering start at 40.
  if (text.alignment == TextAlign::Right) left = box / 2 - w;
  return {left + static_cast<float>(m.inkLeft) / render,
          left + static_cast<float>(m.inkRight) / render, static_cast<float>(m.height) / render};
}

std::string TextFit::problem(const Text& text, const std::string& shown) {
  if (shown.empty()) return {};
  if (std::string missing = cache_.missingGlyphs(shown); !missing.empty())
    return "the font (" + cache_.fontFile().filename().string() + ") has no glyph for \"" +
           missing + "\"";
  const Ink ink = inkOf(text, shown);
  if (ink.empty()) return "cannot be measured: no font";
  const Vec2 box{std::fabs(text.size.x), std::fabs(text.size.y)};
  // Half a pixel of tolerance beyond the outline: with outline 2, a 300 wide box accepts ink from
  // -152.5 to 152.5.
  const float edge = text.outlineWidth + 0.5f;
  if (ink.left >= -box.x / 2 - edge && ink.right <= box.x / 2 + edge &&
      ink.height <= box.y + 2 * edge)
    return {};
  return "is drawn " + sizeText(ink.right - ink.left, ink.height) + " and its box is " +
         sizeText(box.x, box.y);
}

}  // namespace fz
