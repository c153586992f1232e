// Scene-file descriptions of the engine's own components.
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Collider2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"

namespace fz {

// The unnamed pointer only selects this overload by enum type; its value is never read.
inline auto fzEnumNames(FillMethod*) {
  return std::vector<std::pair<FillMethod, std::string>>{{FillMethod::Horizontal, "Horizontal"},
                                                         {FillMethod::Vertical, "Vertical"},
                                                         {FillMethod::Radial360, "Radial360"}};
}
inline auto fzEnumNames(TextAlign*) {
  return std::vector<std::pair<TextAlign, std::string>>{
      {TextAlign::Left, "Left"}, {TextAlign::Center, "Center"}, {TextAlign::Right, "Right"}};
}

FZ_REGISTER(SpriteRenderer) {
  t.field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("size", &SpriteRenderer::size)
      .field("sortingLayerName", &SpriteRenderer::sortingLayerName)
      .field("sortingOrder", &SpriteRenderer::sortingOrder)
      .check([](const SpriteRenderer& s, std::vector<std::string>& problems) {
        // The comparison is exact, so "drag" or an empty name is reported as well. The check only
        // adds a problem; it leaves the field as it stands.
        if (s.sortingLayerName != "Default" && s.sortingLayerName != "Drag")
          problems.push_back("sorting layer \"" + s.sortingLayerName +
                             "\" is neither \"Default\" nor \"Drag\"");
      });
}

FZ_REGISTER(Image) {
  t.field("sprite", &Image::sprite)
      .field("color", &Image::color)
      .field("size", &Image::size)
      .field("filled", &Image::filled)
      .field("fillMethod", &Image::fillMethod)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillAmount", &Image::fillAmount);
}

FZ_REGISTER(Text) {
  t.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("size", &Text::size)
      .field("alignment", &Text::alignment);
}

FZ_REGISTER(Button) {
  t.field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .field("size", &Button::size)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor);
}

FZ_REGISTER(Canvas) {
  t.field("sortingLayerName", &Canvas::sortingLayerName).field("sortingOrder", &Canvas::sortingOrder);
}

FZ_REGISTER(Collider2D) { t.field("offset", &Collider2D::offset).field("isTrigger", &Collider2D::isTrigger); }
// Takes Collider2D as its base, so only the box's own field is listed here.
FZ_REGISTER(BoxCollider2D) { t.base<Collider2D>().field("size", &BoxCollider2D::size); }
FZ_REGISTER(CircleCollider2D) { t.base<Collider2D>().field("radius", &CircleCollider2D::radius); }

FZ_REGISTER(AudioSource) {
  t.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .method("Play", &AudioSource::Play)
      .method("Stop", &AudioSource::Stop);
}

// Calls run in list order from a copy: one added during the loop waits for the next click, and one
// removed during it still runs this time.
void Button::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  const auto calls = onClick;  // a call may load a scene or change the list
  for (const auto& call : calls) call.invoke();
}

// Carries a world point into the object's space, measured from the shape's centre. With the object
// at (10, 0), scale 2 and offset (1, 0), the world point (14, 0) becomes (2, 0), then (1, 0).
// Where the matrix has no inverse, as with a scale of zero, it returns false and leaves `local`
// unwritten.
static bool insideLocal(const Collider2D& c, Vec2 world, Vec2& local) {
  const auto inverse = c.transform().worldMatrix().inverse();
  if (!inverse) return false;
  const Vec3 p = inverse->apply({world.x, world.y, 0});
  // The offset comes off after the inverse because it is in local units: it turns and scales with
  // the object.
  local = Vec2{p.x, p.y} - c.offset;
  return true;
}

// `local` may be read only once insideLocal has succeeded, so that call must stay first. Points on
// the edge count as inside: a size of 1 accepts x from -0.5 to 0.5.
bool BoxCollider2D::containsWorldPoint(Vec2 world) const {
  Vec2 local;
  return insideLocal(*this, world, local) && std::fabs(local.x) <= size.x / 2 &&
         std::fabs(local.y) <= size.y / 2;
}

bool CircleCollider2D::containsWorldPoint(Vec2 world) const {
  // A circle under a non-uniform scale becomes an ellipse; testing in local space keeps that.
  Vec2 local;
  // Comparing squares saves a root. With radius 0.5 the local point (0.5, 0) gives 0.25 <= 0.25,
  // so the rim counts as inside.
  return insideLocal(*this, world, local) && local.x * local.x + local.y * local.y <= radius * radius;
}

}  // namespace fz
