#include "platform/sdl/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nodes/Button.h"
#include "platform/nodes/Image.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/nodes/SpriteRenderer.h"
#include "platform/nodes/Text.h"
#include "platform/sdl/render/ImageGeometry.h"
#include "platform/systems/DrawOrder.h"

namespace fz {

namespace {

float length(Vec2 v) {
  return std::hypot(v.x, v.y);
}

SDL_Rect toSdlRect(const Rect& r) {
  const int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
  return {x, y, static_cast<int>(std::lround(r.x + r.w)) - x,
          static_cast<int>(std::lround(r.y + r.h)) - y};
}

void fill(SDL_Renderer* target, Color c, const SDL_Rect* area) {
  const SDL_Color b = toSdlColor(c);
  SDL_SetRenderDrawColor(target, b.r, b.g, b.b, b.a);
  if (area)
    SDL_RenderFillRect(target, area);
  else
    SDL_RenderClear(target);
}

// Whether a local w x h quad centred on the object stays square to the screen (mirrored or not).
bool upright(const Affine& m, Vec2 size) {
  return std::fabs(m.b * size.x) < 1e-3f && std::fabs(m.c * size.y) < 1e-3f;
}

// Whether a local w x h quad centred on the object lands anywhere on the picture: off-screen
// things (the carousel's waiting panels) are neither rasterised nor drawn.
bool onScreen(const Affine& m, Vec2 size, const Rect& view) {
  float left = 1e30f, right = -1e30f, top = 1e30f, bottom = -1e30f;
  for (float sx : {-0.5f, 0.5f}) {
    for (float sy : {-0.5f, 0.5f}) {
      const Vec3 p = m.apply({size.x * sx, size.y * sy, 0});
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
  }
  return right >= view.x && left <= view.x + view.w && bottom >= view.y && top <= view.y + view.h;
}

}  // namespace

Affine screenMap(const Camera& camera) {
  const Rect v = camera.viewport();
  Affine m;
  m.a = camera.pixelsPerWorldUnit();
  m.d = -camera.pixelsPerWorldUnit();
  m.tx = v.x + v.w / 2;
  m.ty = v.y + v.h / 2;
  return m;
}

Renderer::Renderer(SDL_Renderer* target, Log* log)
    : target_(target),
      pictures_(target, log),
      texts_(target, log),
      particles_(target),
      softwareWindow_(pictures_.software() && SDL_RenderGetWindow(target)) {}

// Whether the target draws in its output's own pixels: no scale, logical size or moved viewport
// of anyone else's in between. `viewport` gets the viewport.
bool Renderer::drawsInOutputPixels(SDL_Rect& viewport) const {
  float sx = 1, sy = 1;
  SDL_RenderGetScale(target_, &sx, &sy);
  int logicalW = 0, logicalH = 0;
  SDL_RenderGetLogicalSize(target_, &logicalW, &logicalH);
  SDL_RenderGetViewport(target_, &viewport);
  return sx == 1 && sy == 1 && logicalW == 0 && logicalH == 0 && viewport.x == 0 && viewport.y == 0;
}

// Only while the target maps output pixels one to one onto its surface: no render target in
// between either.
std::optional<PixelTarget> Renderer::pixelTarget(const SDL_Rect& view) const {
  SDL_Surface* surface = pixelSurface_;
  if (!surface && softwareWindow_) surface = SDL_GetWindowSurface(SDL_RenderGetWindow(target_));
  SDL_Rect viewport{};
  if (!surface || SDL_GetRenderTarget(target_) || !drawsInOutputPixels(viewport))
    return std::nullopt;
  return PixelTarget::of(surface, view);
}

void Renderer::draw(Engine& engine) {
  const Camera& camera = engine.service<Camera>();
  artDir_ = engine.contentDir() / "art";

  SDL_RenderSetClipRect(target_, nullptr);
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
  const SDL_Rect view = toSdlRect(camera.viewport());
  fillBars(view);
  // Nothing draws into the bars.
  SDL_RenderSetClipRect(target_, &view);
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
  view_ = view;
  backgroundDue_ = true;
  pixels_ = pixelTarget(view);
  pictures_.setViewSize(view.w, view.h);
  followScenes(engine, camera);

  for (const DrawItem& item : collectDrawOrder(engine)) {
    // A sprite may cover the view and settles the background itself.
    if (item.kind != DrawItem::Sprite) settleBackground(false);
    switch (item.kind) {
      case DrawItem::Sprite:
        drawSprite(static_cast<const SpriteRenderer&>(*item.component), camera);
        break;
      case DrawItem::Image:
        drawImage(static_cast<const Image&>(*item.component), camera);
        break;
      case DrawItem::Text:
        drawText(static_cast<const Text&>(*item.component), camera);
        break;
      case DrawItem::Particles:
        // What SDL has queued goes onto the pixels first, so that the effect lands over it.
        if (pixels_) SDL_RenderFlush(target_);
        particles_.draw(static_cast<const ParticleSystem&>(*item.component), camera,
                        pixels_ ? &*pixels_ : nullptr);
        break;
    }
  }
  settleBackground(false);
  SDL_RenderSetClipRect(target_, nullptr);
  // A few milliseconds of a frame go to the next scene's pictures: the loading scene's frames
  // have them to spare.
  constexpr double kPreparingSeconds = 0.006;
  pictures_.prepareSome(kPreparingSeconds);
  pixels_.reset();
  pictures_.endFrame();
  texts_.endFrame();
}

Vec2 Renderer::shownPixels(const Affine& toScreen, Vec2 size) const {
  float w = length(toScreen.applyVector({size.x, 0}));
  float h = length(toScreen.applyVector({0, size.y}));
  // On a software frame an upright picture is copied onto whole pixels, its size cut down to
  // them: rasterised at that size it is copied as it is, not stretched by a fraction of a pixel
  // (a linear stretch of the whole picture, every frame).
  const bool unmirrored = toScreen.a > 0 && toScreen.d < 0 && size.x > 0 && size.y > 0;
  if (pixels_ && unmirrored && upright(toScreen, size)) {
    const SDL_Point copied = softwareCopySize(toScreen, size);
    if (copied.x >= 1 && copied.y >= 1) {
      w = static_cast<float>(copied.x);
      h = static_cast<float>(copied.y);
    }
  }
  return {w, h};
}

SDL_Texture* Renderer::pictureFor(const std::string& file, const Affine& toScreen, Vec2 size) {
  const Vec2 shown = shownPixels(toScreen, size);
  return pictures_.texture(artDir_ / file, shown.x, shown.y);
}

// The pictures of every sprite and UI image active in the scene as it was built, at the size its
// first frame shows them at (objects that move in their first moments come out otherwise and
// are rasterised when drawn, as without this).
void Renderer::preparePictures(const Scene& scene, const Camera& camera) {
  const Affine toScreen = screenMap(camera);
  scene.forEachObject(
      [&](GameObject& object) {
        const Affine m = toScreen * object.transform().worldMatrix();
        for (const auto& component : object.components()) {
          if (!component->enabled()) continue;
          const std::string* file = nullptr;
          Vec2 size{};
          if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get())) {
            file = &sprite->sprite.file;
            size = sprite->size;
          } else if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            file = &image->sprite.file;
            size = image->size;
          }
          if (!file || file->empty()) continue;
          const Vec2 shown = shownPixels(m, size);
          pictures_.prepare(artDir_ / *file, shown.x, shown.y);
        }
      },
      false);
}

void Renderer::followScenes(const Engine& engine, const Camera& camera) {
  if (engine.scenesLoaded() != scenesSeen_) {
    scenesSeen_ = engine.scenesLoaded();
    pictures_.sceneArrived();
  }
  const Scene* prepared = engine.preparedScene();
  if (prepared != preparedSeen_) {
    preparedSeen_ = prepared;
    pictures_.dropPrepared();
    if (prepared) preparePictures(*prepared, camera);
  }
}

// Only the bars are filled, not the whole output: at the design's proportions there are none.
// Where the output is scaled or has a logical size of anyone else's, the whole of it is cleared.
void Renderer::fillBars(const SDL_Rect& view) {
  int w = 0, h = 0;
  SDL_Rect viewport{}, shown{};
  const bool sized = SDL_GetRendererOutputSize(target_, &w, &h) == 0;
  const SDL_Rect output{0, 0, w, h};
  if (!sized || !drawsInOutputPixels(viewport) || viewport.w != w || viewport.h != h ||
      !SDL_IntersectRect(&view, &output, &shown)) {
    fill(target_, kBars, nullptr);
    return;
  }
  const int right = shown.x + shown.w, bottom = shown.y + shown.h;
  const SDL_Rect bars[4] = {{0, 0, w, shown.y},
                            {0, bottom, w, h - bottom},
                            {0, shown.y, shown.x, shown.h},
                            {right, shown.y, w - right, shown.h}};
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) fill(target_, kBars, &bar);
}

// The view is filled just before the first thing is drawn in it, so that a backdrop covering it
// can be drawn straight over the last frame. Renderers place a copy's edges a pixel apart (SDL's
// software one cuts its rectangle to whole pixels), so the last two rows and columns are filled
// all the same: whatever a covering picture leaves there shows the background as it always did.
void Renderer::settleBackground(bool covered) {
  if (!backgroundDue_) return;
  backgroundDue_ = false;
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
  if (covered && skipCoveredFills_) {
    const SDL_Rect edges[2] = {{view_.x + view_.w - 2, view_.y, 2, view_.h},
                               {view_.x, view_.y + view_.h - 2, view_.w, 2}};
    for (const SDL_Rect& edge : edges) fill(target_, kBackground, &edge);
  } else {
    fill(target_, kBackground, &view_);
    ++backgroundFills_;
  }
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
}

// Whether an upright, unmirrored local w x h quad centred on the object reaches every edge of
// the view (to within a hundredth of a pixel).
bool Renderer::coversView(const Affine& m, Vec2 size) const {
  if (m.a <= 0 || m.d >= 0) return false;
  const Vec3 topLeft = m.apply({-size.x / 2, size.y / 2, 0});
  const Vec3 bottomRight = m.apply({size.x / 2, -size.y / 2, 0});
  constexpr float kSlack = 0.01f;
  return topLeft.x <= static_cast<float>(view_.x) + kSlack &&
         topLeft.y <= static_cast<float>(view_.y) + kSlack &&
         bottomRight.x >= static_cast<float>(view_.x + view_.w) - kSlack &&
         bottomRight.y >= static_cast<float>(view_.y + view_.h) - kSlack;
}

void Renderer::flush(SDL_Texture* texture) {
  batch_.flush(target_, texture);
}

void Renderer::drawSprite(const SpriteRenderer& sprite, const Camera& camera) {
  if (sprite.sprite.empty()) return;
  const Affine m = screenMap(camera) * sprite.transform().worldMatrix();
  if (!onScreen(m, sprite.size, camera.viewport())) return;
  SDL_Texture* texture = pictureFor(sprite.sprite.file, m, sprite.size);
  if (!texture) return;
  const SDL_Color tint = toSdlColor(multiply(sprite.color, Button::tintOf(sprite)));
  // An upright sprite is a plain copy, which SDL does fast; a turned one SDL fills as two
  // triangles, slowly, so on a software frame it is painted instead.
  const bool square = upright(m, sprite.size);
  settleBackground(markedOpaque(texture) && tint.a == 255 && square && coversView(m, sprite.size));
  if (!square && pixels_ && paintTurned(texture, m, sprite.size, tint)) return;
  if (square) sampleFor(texture, m, sprite.size);
  addCentredQuad(batch_, m, sprite.size, tint);
  flush(texture);
}

// A picture copied pixel for pixel onto whole pixels (a backdrop rasterised at the size it is
// shown at) looks the same sampled either way, and a software GL fills it far faster with the
// nearest texel than with linear filtering. A texture's scale mode holds for what is queued with
// it, so what is queued is drawn first whenever it changes (seldom: a picture at one size is
// mostly shown one way).
void Renderer::sampleFor(SDL_Texture* texture, const Affine& m, Vec2 size) {
  int w = 0, h = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return;
  const Vec3 topLeft = m.apply({-size.x / 2, size.y / 2, 0});
  const float shownW = m.a * size.x, shownH = -m.d * size.y;
  auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
  const bool oneToOne = std::fabs(shownW - static_cast<float>(w)) < 1e-3f &&
                        std::fabs(shownH - static_cast<float>(h)) < 1e-3f && whole(topLeft.x) &&
                        whole(topLeft.y);
  const SDL_ScaleMode wanted = oneToOne ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
  SDL_ScaleMode now = SDL_ScaleModeLinear;
  if (SDL_GetTextureScaleMode(texture, &now) != 0 || now == wanted) return;
  SDL_RenderFlush(target_);
  SDL_SetTextureScaleMode(texture, wanted);
}

// The picture's own pixels, read through SDL_LockTexture: on SDL's software renderer a streaming
// texture (PictureCache makes them so there) locks onto the very pixels it draws from.
bool Renderer::paintTurned(SDL_Texture* texture, const Affine& m, Vec2 size, SDL_Color tint) {
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 ||
      format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING)
    return false;
  void* data = nullptr;
  int pitch = 0;
  SDL_RenderFlush(target_);  // what is queued lands first, under the sprite
  if (SDL_LockTexture(texture, nullptr, &data, &pitch) != 0) return false;
  auto corner = [&](float x, float y) {
    const Vec3 p = m.apply({x * size.x, y * size.y, 0});
    return SDL_FPoint{p.x, p.y};
  };
  // The picture's top left, top right, bottom right and bottom left (y up in the object).
  const SDL_FPoint corners[4] = {corner(-0.5f, 0.5f), corner(0.5f, 0.5f), corner(0.5f, -0.5f),
                                 corner(-0.5f, -0.5f)};
  const PixelImage image{static_cast<const std::uint8_t*>(data), w, h, pitch,
                         PixelImage::Layout::StraightArgb8888};
  paintImage(*pixels_, corners, image, tint);
  SDL_UnlockTexture(texture);
  return true;
}

// An image without a picture is a plain rectangle of its colour, as in a scene editor.
void Renderer::drawImage(const Image& image, const Camera& camera) {
  const Affine m = screenMap(camera) * image.transform().worldMatrix();
  if (!onScreen(m, image.size, camera.viewport())) return;
  SDL_Texture* texture = nullptr;
  if (!image.sprite.empty()) {
    texture = pictureFor(image.sprite.file, m, image.size);
    if (!texture) return;
  }
  const SDL_Color colour = toSdlColor(multiply(image.color, Button::tintOf(image)));
  if (!texture && paintVeil(image, m, colour)) return;
  addImageGeometry(batch_, m, image.size, image.filled, image.fillMethod, image.fillOrigin,
                   image.fillAmount, colour);
  flush(texture);
}

// A see-through colour over the whole view (the dimmed backdrop behind a panel) is painted on a
// software frame: SDL blends it a pixel at a time at several nanoseconds a pixel, most of a
// paused game's frame, and the painter lands on the same values.
bool Renderer::paintVeil(const Image& image, const Affine& m, SDL_Color colour) {
  if (!pixels_ || colour.a == 0 || colour.a == 255 || !coversView(m, image.size)) return false;
  if (!showsWhole(image.filled, image.fillAmount)) return false;
  SDL_RenderFlush(target_);  // what is queued lands first, under the veil
  paintFill(*pixels_, colour);
  return true;
}

// Text is rendered at a size rounded up like pictures' (so a scale tween renders it a few
// times, not every frame) and drawn into its box, wrapped at the box's width, centred in its
// height and aligned left, centre or right.
void Renderer::drawText(const Text& text, const Camera& camera) {
  if (text.text.empty()) return;
  const Affine m = screenMap(camera) * text.transform().worldMatrix();
  if (!onScreen(m, text.size, camera.viewport())) return;
  const float sx = length(m.applyVector({1, 0})), sy = length(m.applyVector({0, 1}));
  if (sx <= 0 || sy <= 0) return;
  const float shownPixels = text.fontSize * sy;
  TextLook look;
  look.text = text.text;
  look.fontPixels = PictureCache::quantize(shownPixels);
  const float render = static_cast<float>(look.fontPixels) / shownPixels;
  look.wrapPixels = static_cast<int>(std::lround(std::fabs(text.size.x) * sx * render));
  look.alignment = text.alignment;
  look.color = text.color;
  look.outlineColor = text.outlineColor;
  look.outlinePixels = static_cast<int>(std::lround(text.outlineWidth * sy * render));
  const TextPicture* picture = texts_.picture(look);
  if (!picture) return;

  const float w = static_cast<float>(picture->width) / (sx * render);
  const float h = static_cast<float>(picture->height) / (sy * render);
  const float boxLeft = -std::fabs(text.size.x) / 2;
  float left = -w / 2;
  if (text.alignment == TextAlign::Left) left = boxLeft;
  if (text.alignment == TextAlign::Right) left = -boxLeft - w;
  const Affine placed = m * Affine::trs({left + w / 2, 0, 0}, 0, {1, 1, 1});
  Color tint = Button::tintOf(text);
  tint.a *= text.color.a;
  addCentredQuad(batch_, placed, {w, h}, toSdlColor(tint));
  flush(picture->texture);
}

}  // namespace fz
