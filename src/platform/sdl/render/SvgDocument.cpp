/*
 * Splits an SVG's text around its root tag so that the picture can be given any pixel size by
 * joining strings. parse keeps the text before the root's attributes, the attributes that may
 * stay, and the text from the closing bracket on; sized puts them together again with a new width,
 * height and preserveAspectRatio in between. A parsed document has a viewBox, its own or one made
 * from its width and height, because stretching needs the picture's own coordinates.
 */
#include "platform/sdl/render/SvgDocument.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

namespace fz {

namespace {

struct Attribute {
  std::string name, value;
};

// Reads name="value" pairs of a tag's inside; false if the tag is malformed.
bool readAttributes(const std::string& inside, std::vector<Attribute>& out) {
  size_t i = 0;
  while (true) {
    while (i < inside.size() && std::isspace(static_cast<unsigned char>(inside[i]))) ++i;
    // A slash where a name would start is the self-closing mark and ends the reading. Slashes
    // inside quoted values don't get here, as i jumps past the closing quote.
    if (i >= inside.size() || inside[i] == '/') return true;
    const size_t nameStart = i;
    while (i < inside.size() && inside[i] != '=' &&
           !std::isspace(static_cast<unsigned char>(inside[i])))
      ++i;
    Attribute a{inside.substr(nameStart, i - nameStart), ""};
    while (i < inside.size() && std::isspace(static_cast<unsigned char>(inside[i]))) ++i;
    if (i >= inside.size() || inside[i] != '=') return false;
    ++i;
    while (i < inside.size() && std::isspace(static_cast<unsigned char>(inside[i]))) ++i;
    if (i >= inside.size() || (inside[i] != '"' && inside[i] != '\'')) return false;
    const char quote = inside[i++];
    const size_t end = inside.find(quote, i);
    if (end == std::string::npos) return false;
    a.value = inside.substr(i, end - i);
    i = end + 1;
    out.push_back(std::move(a));
  }
}

// "120", "120px" and "120.5" read as numbers; percentages and other units do not.
std::optional<float> readLength(const std::string& text) {
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  // With no number at the start, strtof leaves end where it began. For "120px" it stops at "px",
  // which passes; for "50%" it stops at "%", which does not.
  if (end == text.c_str()) return std::nullopt;
  const std::string unit(end);
  if (!unit.empty() && unit != "px") return std::nullopt;
  return v;
}

}  // namespace

std::optional<SvgDocument> SvgDocument::parse(const std::string& text, std::string& why) {
  const size_t open = text.find("<svg");
  if (open == std::string::npos) {
    why = "no <svg> element";
    return std::nullopt;
  }
  const size_t close = text.find('>', open);
  if (close == std::string::npos) {
    why = "the <svg> tag is not closed";
    return std::nullopt;
  }
  const size_t insideStart = open + 4;
  std::vector<Attribute> attributes;
  if (!readAttributes(text.substr(insideStart, close - insideStart), attributes)) {
    why = "the <svg> tag's attributes cannot be read";
    return std::nullopt;
  }
  SvgDocument doc;
  std::optional<float> width, height;
  std::string viewBox;
  std::ostringstream kept;
  for (const auto& a : attributes) {
    // The old width and height are read but not kept: sized writes its own, and an attribute given
    // twice is malformed XML.
    if (a.name == "width") {
      width = readLength(a.value);
    } else if (a.name == "height") {
      height = readLength(a.value);
    } else if (a.name == "preserveAspectRatio") {
      // replaced
    } else {
      if (a.name == "viewBox") viewBox = a.value;
      kept << ' ' << a.name << "=\"" << a.value << '"';
    }
  }
  // A viewBox takes precedence: if it is there but unreadable, parsing fails even when width and
  // height are usable.
  if (!viewBox.empty()) {
    std::string spaced = viewBox;
    for (char& c : spaced)
      if (c == ',') c = ' ';
    std::istringstream in(spaced);
    float x = 0, y = 0, w = 0, h = 0;
    if (!(in >> x >> y >> w >> h) || w <= 0 || h <= 0) {
      why = "the viewBox \"" + viewBox + "\" is not four numbers with a positive size";
      return std::nullopt;
    }
  } else if (width && height && *width > 0 && *height > 0) {
    // A width of "120" and a height of "80px" give the viewBox "0 0 120 80", so the drawing's
    // coordinates keep their meaning at any new size.
    kept << " viewBox=\"0 0 " << *width << ' ' << *height << '"';
  } else {
    why = "the <svg> root has neither a viewBox nor a width and height in pixels";
    return std::nullopt;
  }
  doc.before_ = text.substr(0, insideStart);
  doc.attributes_ = kept.str();
  doc.after_ = text.substr(close);
  // A self-closing root ("<svg .../>") keeps its slash in the rewritten tag.
  if (close > 0 && text[close - 1] == '/') doc.after_ = "/" + doc.after_;
  return doc;
}

std::string SvgDocument::sized(int width, int height) const {
  return before_ + " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\" preserveAspectRatio=\"none\"" + attributes_ + after_;
}

}  // namespace fz
