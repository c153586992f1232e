#pragma once
#include <string>
#include <vector>

namespace fz {
class Engine;
}

namespace fizzy {

// Which of the game's languages it speaks: --language for the run, else the one a parent chose
// in the grown-ups' corner (kept in the store under "Language" as the language's number in
// content/strings/languages.json), else the first of the system's preferred languages the game
// has, else English. "Forget all" forgets the parent's choice with the rest.
class LanguageChoice {
 public:
  static constexpr const char* kStoreKey = "Language";

  // At start, once the store is open. `commandLine` is --language's code (empty: none), known
  // to the strings table.
  static void atStart(fz::Engine& engine, const std::string& commandLine,
                      const std::vector<std::string>& preferredLocales);
  // The grown-ups' corner's press: the next language of the list (after the last, the first),
  // kept in the store and shown at once by every text.
  static void next(fz::Engine& engine);
  // The language's own name ("Deutsch"), for the corner's button.
  static std::string currentName(fz::Engine& engine);
};

}  // namespace fizzy
