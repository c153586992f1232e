#include "platform/nodes/Image.h"

#include "platform/scene/ComponentRegistry.h"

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

}  // namespace fz
