/*
 * Turns UI text into SDL textures and keeps them by look, so a text is rendered again only when
 * its look changes or its texture has been freed. picture() looks the text up, on a miss has
 * render() draw it through font(), uploads the surface and stamps the entry with the current
 * frame. endFrame() compares those stamps with the frame counter to free old textures, so it
 * belongs after a frame's drawing. measure() shares render() but reads the surface's pixels and
 * keeps no texture.
 */
#include "platform/sdl/render/TextCache.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/sdl/render/FontLocator.h"
#include "platform/sdl/render/GeometryBatch.h"

namespace fz {

namespace {

constexpr long kKeepFrames = 180;  // renderings unused this long are freed
constexpr int kLargestFont = 1024;

int wrappedAlign(TextAlign alignment) {
  switch (alignment) {
    case TextAlign::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::Center:
      break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

// Alpha is forced to 255 because the look's comparison ignores it: looks differing only in alpha
// share one texture.
SDL_Color opaque(Color c) {
  SDL_Color out = toSdlColor(c);
  out.a = 255;
  return out;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, Log* log) : renderer_(renderer), log_(log) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_ && log_) log_->error(std::string("text cannot be drawn: ") + TTF_GetError());
}

// Asking fontconfig takes a while, so it is done when the first text is drawn.
const std::filesystem::path& TextCache::fontFile() {
  if (!fontLookedUp_) {
    fontLookedUp_ = true;
    fontFile_ = findFontFile(kFontPattern);
  }
  return fontFile_;
}

// Textures go while the renderer still exists, so the renderer must outlive the cache; fonts are
// closed before TTF_Quit, which would leave their handles dangling.
TextCache::~TextCache() {
  for (auto& [look, entry] : entries_) SDL_DestroyTexture(entry.picture.texture);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfReady_) TTF_Quit();
}

// Outline width is a setting of the font handle itself, so each size and outline pair gets its
// own. A failed open is stored as null too and is not tried again.
TTF_Font* TextCache::font(int pixels, int outline) {
  const auto key = std::make_pair(pixels, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = nullptr;
  // fontFile() must run first: it fills fontFile_, which the open then reads.
  if (ttfReady_ && !fontFile().empty()) f = TTF_OpenFont(fontFile_.c_str(), pixels);
  if (!f && !fontMissingLogged_ && log_) {
    fontMissingLogged_ = true;
    log_->error("no font for text (" + std::string(kFontPattern) + " via fontconfig: \"" +
                fontFile_.string() + "\"): " + TTF_GetError());
  }
  if (f && outline > 0) TTF_SetFontOutline(f, outline);
  fonts_[key] = f;
  return f;
}

// The fill, with its outline drawn first around it when there is one.
SDL_Surface* TextCache::render(const TextLook& look) {
  TTF_Font* fill = font(look.fontPixels, 0);
  if (!fill) return nullptr;
  TTF_SetFontWrappedAlign(fill, wrappedAlign(look.alignment));
  const auto wrap = static_cast<Uint32>(std::max(look.wrapPixels, 0));
  SDL_Surface* face =
      TTF_RenderUTF8_Blended_Wrapped(fill, look.text.c_str(), opaque(look.color), wrap);
  if (!face || look.outlinePixels <= 0) return face;
  TTF_Font* edge = font(look.fontPixels, look.outlinePixels);
  if (!edge) return face;
  TTF_SetFontWrappedAlign(edge, wrappedAlign(look.alignment));
  // The outline's wrap grows by its width on both sides: wrap 300 with outline 3 gives 306. A wrap
  // of 0 stays 0, as 6 would break lines at six pixels.
  SDL_Surface* outline = TTF_RenderUTF8_Blended_Wrapped(
      edge, look.text.c_str(), opaque(look.outlineColor),
      wrap > 0 ? wrap + static_cast<Uint32>(2 * look.outlinePixels) : 0);
  if (!outline) return face;
  // Blending keeps the outline visible through the fill's transparent pixels; the offset centres
  // the fill inside the outline's extra border.
  SDL_SetSurfaceBlendMode(face, SDL_BLENDMODE_BLEND);
  SDL_Rect at{look.outlinePixels, look.outlinePixels, face->w, face->h};
  SDL_BlitSurface(face, nullptr, outline, &at);
  SDL_FreeSurface(face);
  return outline;
}

const TextPicture* TextCache::picture(const TextLook& look) {
  if (look.text.empty() || look.fontPixels <= 0) return nullptr;
  TextLook key = look;
  // Clamped before the lookup, so sizes 1500 and 1024 find the same entry.
  key.fontPixels = std::min(key.fontPixels, kLargestFont);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    SDL_Surface* surface = render(key);
    if (!surface) return nullptr;
    Entry entry;
    entry.picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.picture.width = surface->w;
    entry.picture.height = surface->h;
    SDL_FreeSurface(surface);
    if (!entry.picture.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.picture.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.picture.texture, SDL_ScaleModeLinear);
    // Map nodes do not move, so the returned pointer holds until endFrame() drops the entry or the
    // cache is destroyed.
    it = entries_.emplace(std::move(key), entry).first;
  }
  it->second.lastUsed = frame_;
  return &it->second.picture;
}

bool TextCache::measure(const TextLook& look, Measure& out) {
  out = Measure{};
  if (look.text.empty()) return true;
  SDL_Surface* surface = render(look);
  if (!surface) return false;
  out.width = surface->w;
  out.height = surface->h;
  // Starts at the far edge so that the first inked column lowers it.
  out.inkLeft = surface->w;
  // Blended text is 32-bit with an alpha channel: a column has ink where any alpha is not 0.
  if (SDL_LockSurface(surface) == 0) {
    for (int y = 0; y < surface->h; ++y) {
      // Pitch counts bytes and may include padding, hence the byte pointer before the cast to
      // pixels.
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                        y * surface->pitch);
      for (int x = 0; x < surface->w; ++x)
        if ((row[x] & surface->format->Amask) != 0) {
          out.inkLeft = std::min(out.inkLeft, x);
          out.inkRight = std::max(out.inkRight, x + 1);
        }
    }
    SDL_UnlockSurface(surface);
  }
  // Text without ink, such as spaces, leaves left at the width and right at 0; both become 0.
  if (out.inkRight <= out.inkLeft) out.inkLeft = out.inkRight = 0;
  SDL_FreeSurface(surface);
  return true;
}

namespace {
// The next character of UTF-8 text and how many bytes it takes; a broken byte reads as itself.
std::pair<Uint32, size_t> nextCharacter(const std::string& text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const size_t length = lead < 0x80    ? 1
                        : lead >= 0xF0 ? 4
                        : lead >= 0xE0 ? 3
                        : lead >= 0xC0 ? 2
                                       : 1;
  if (length == 1 || at + length > text.size()) return {lead, 1};
  // Keeps the lead byte's payload bits. For C3 A9 the length is 2, the mask 0x1F, and 3 shifted by
  // 6 plus 0x29 gives 0xE9.
  Uint32 code = lead & (0xFF >> (length + 1));
  for (size_t i = 1; i < length; ++i)
    code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  return {code, length};
}
}  // namespace

std::string TextCache::missingGlyphs(const std::string& text) {
  TTF_Font* f = font(48, 0);
  std::string missing;
  for (size_t at = 0; at < text.size();) {
    const auto [code, length] = nextCharacter(text, at);
    const std::string character = text.substr(at, length);
    at += length;
    // A newline breaks the line and needs no glyph.
    if (code == '\n' || missing.find(character) != std::string::npos) continue;
    if (!f || !TTF_GlyphIsProvided32(f, code)) missing += character;
  }
  return missing;
}

// A picture last used in frame 10 survives frame 189 and is freed at the end of frame 190. The
// counter moves after the sweep, so one drawn this frame has age 0.
void TextCache::endFrame() {
  std::erase_if(entries_, [this](auto& item) {
    if (frame_ - item.second.lastUsed < kKeepFrames) return false;
    SDL_DestroyTexture(item.second.picture.texture);
    return true;
  });
  ++frame_;
}

}  // namespace fz
