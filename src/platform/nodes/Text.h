#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fz {

enum class TextAlign { Left, Center, Right };

// UI text on a canvas, laid out in a box of `size` design pixels centred on its object: lines
// wrap at the box's width and the block sits in the middle of the box's height. The font is the
// game's bold face (DejaVu Sans Bold unless fontconfig offers another), drawn at the size it is
// shown at. An outline of `outlineWidth` design pixels gives titles the house's dark edge.
// A text the player reads names its key in the strings table (`textKey`, "menu.play") and
// shows it in the language in use; `text` is then what is shown, set as the object wakes and
// again whenever the language changes.
class Text : public Component {
 public:
  std::string text;
  std::string textKey;
  float fontSize = 48;
  Color color{0.169f, 0.176f, 0.259f, 1};
  Vec2 size{400, 100};
  TextAlign alignment = TextAlign::Center;
  Color outlineColor{0.169f, 0.176f, 0.259f, 1};
  float outlineWidth = 0;

  void Awake() override { translate(); }
  // Shows the key's text in the language in use (nothing changes without a key).
  void translate();
  // Every text of the live scenes, shown or not, in the language in use: after a change of
  // language.
  static void translateAll(Engine& engine);
};

}  // namespace fz
