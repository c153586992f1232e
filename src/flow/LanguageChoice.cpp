/*
 * Picks the language at start and steps through the list on request, with the string table holding
 * the current one. Only next writes the store, so a language taken from the command line or the
 * system is not remembered.
 */
#include "flow/LanguageChoice.h"

#include "platform/core/Engine.h"
#include "platform/nodes/Text.h"
#include "platform/store/KeyValueStore.h"

namespace fizzy {

void LanguageChoice::atStart(fz::Engine& engine, const std::string& commandLine,
                             const std::vector<std::string>& preferredLocales) {
  fz::StringTable& strings = engine.strings();
  const fz::LanguageList& list = strings.languages();
  const fz::Language* chosen = list.find(commandLine);
  if (!chosen && engine.prefs().hasKey(kStoreKey))
    chosen = list.findNumber(engine.prefs().getInt(kStoreKey));
  // Also reached when the stored number no longer matches a listed language.
  if (!chosen) chosen = list.match(preferredLocales);
  strings.use(chosen ? chosen->code : fz::LanguageList::kSource);
}

void LanguageChoice::next(fz::Engine& engine) {
  fz::StringTable& strings = engine.strings();
  const auto& languages = strings.languages().languages;
  size_t at = 0;
  while (at < languages.size() && languages[at].code != strings.language()) ++at;
  // Wraps round: with three languages, index 2 leads to (2 + 1) % 3 = 0.
  const fz::Language& following = languages[(at + 1) % languages.size()];
  strings.use(following.code);
  engine.prefs().setInt(kStoreKey, following.number);
  // Comes after use, so that the texts are redone in the new language.
  fz::Text::translateAll(engine);
}

std::string LanguageChoice::currentName(fz::Engine& engine) {
  fz::StringTable& strings = engine.strings();
  const fz::Language* language = strings.languages().find(strings.language());
  return language ? language->name : strings.language();
}

}  // namespace fizzy
