#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace fz {

// One language the game is written in.
struct Language {
  std::string code;  // the strings table's name, content/strings/<code>.po: "en", "pt_BR"
  std::string name;  // the language's own name, as the grown-ups' corner shows it: "Deutsch"
  int number = 0;    // what the store keeps for a parent's choice; never used for another
};

// The languages of the game, as content/strings/languages.json lists them: the one list every
// part reads (the command line, the system's choice, the grown-ups' corner, the content check).
// English, the source every table translates, comes first.
class LanguageList {
 public:
  static constexpr const char* kSource = "en";
  static constexpr const char* kFileName = "languages.json";

  std::vector<Language> languages;

  // Reads <stringsDir>/languages.json. Problems (no file, a bad entry, a code twice) are added
  // to `problems`; the list then holds English alone, so the game still speaks.
  static LanguageList read(const std::filesystem::path& stringsDir,
                           std::vector<std::string>& problems);

  const Language* find(const std::string& code) const;
  const Language* findNumber(int number) const;
  // "en, es, fr, ..." for messages.
  std::string codes() const;
  // The first of the system's preferred locales ("de_AT", "pt-BR", "fr") that one of the
  // languages serves, matched on the whole code first, then on the language alone ("pt_PT"
  // reads the Brazilian table, "es_MX" the Spanish one); nullptr when none does.
  const Language* match(const std::vector<std::string>& preferredLocales) const;
};

}  // namespace fz
