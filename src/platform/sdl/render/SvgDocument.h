#pragma once
#include <optional>
#include <string>

namespace fz {

// The text of an SVG picture, ready to be rasterised at any width and height. SDL_image sizes a
// picture by its root's width and height and keeps its proportions; a sprite stretched by a
// non-uniform scale needs exactly the shown shape, so the root is rewritten to the wanted size
// with preserveAspectRatio="none" over the picture's own viewBox.
class SvgDocument {
 public:
  // Nothing when the text has no <svg> root or neither a viewBox nor a width and height.
  static std::optional<SvgDocument> parse(const std::string& text, std::string& why);

  // The same picture, drawn to fill width x height pixels.
  std::string sized(int width, int height) const;

 private:
  std::string before_;      // up to and including "<svg"
  std::string attributes_;  // the root's other attributes
  std::string after_;       // from the root tag's closing ">" on
};

}  // namespace fz
