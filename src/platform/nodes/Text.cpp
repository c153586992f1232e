/*
 * Registers the text's scene fields with their checks and fills the shown text from the strings
 * table, for one object or, after a change of language, for the live ones together.
 */
#include "platform/nodes/Text.h"

#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"

namespace fz {

inline auto fzEnumNames(TextAlign*) {
  return std::vector<std::pair<TextAlign, std::string>>{
      {TextAlign::Left, "Left"}, {TextAlign::Center, "Center"}, {TextAlign::Right, "Right"}};
}

FZ_REGISTER(Text) {
  t.field("text", &Text::text)
      .field("textKey", &Text::textKey)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("size", &Text::size)
      .field("alignment", &Text::alignment)
      .field("outlineColor", &Text::outlineColor)
      .field("outlineWidth", &Text::outlineWidth)
      .check([](const Text& t, std::vector<std::string>& problems) {
        // Negated rather than written as <= 0, so that NaN is reported as well.
        if (!(t.fontSize > 0)) problems.push_back("fontSize must be above 0");
        if (t.outlineWidth < 0) problems.push_back("outlineWidth must not be negative");
        if (!t.text.empty() && !t.textKey.empty())
          problems.push_back("give either text or textKey: the key's text replaces the text");
      });
}

void Text::translate() {
  // The table is reached through the object's engine, so a Text not on an object keeps its words.
  if (!textKey.empty() && onObject()) text = engine().strings().text(textKey);
}

void Text::translateAll(Engine& engine) {
  // Inactive objects count too, or a hidden text would keep the former language's words.
  engine.forEachLiveObject(
      [](GameObject& object) {
        for (Text* text : object.getComponents<Text>()) text->translate();
      },
      /*includeInactive=*/true);
}

}  // namespace fz
