/*
 * Registers the picture's fields and offers two tweens on it, one for its opacity and one for its
 * filled share. Each tween pairs a target image with a channel, a getter and a setter for one
 * float, so the tween code needs no knowledge of Image.
 */
#include "platform/nodes/Image.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"

namespace fz {

inline auto fzEnumNames(FillMethod*) {
  return std::vector<std::pair<FillMethod, std::string>>{{FillMethod::Horizontal, "Horizontal"},
                                                         {FillMethod::Vertical, "Vertical"},
                                                         {FillMethod::Radial360, "Radial360"}};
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

namespace {
// The casts are unchecked. They hold because fade and fill, the only users of these channels, take
// a TweenTargetOf<Image>. Only alpha is written, so red, green and blue stay as set.
constexpr TweenChannel kImageAlpha{
    [](const Component& c) { return static_cast<const Image&>(c).color.a; },
    [](Component& c, float alpha) { static_cast<Image&>(c).color.a = alpha; }};
constexpr TweenChannel kImageFill{
    [](const Component& c) { return static_cast<const Image&>(c).fillAmount; },
    [](Component& c, float amount) { static_cast<Image&>(c).fillAmount = amount; }};
}  // namespace

Tween fade(TweenTargetOf<Image> image, float alpha, float seconds) {
  return Tween(image.target, kImageAlpha, alpha, seconds);
}
Tween fill(TweenTargetOf<Image> image, float amount, float seconds) {
  return Tween(image.target, kImageFill, amount, seconds);
}

}  // namespace fz
