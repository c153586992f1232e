#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/LanguageList.h"

namespace fz {

class Log;

// Every text the player reads, in the language in use: content/strings/<code>.po, one table per
// language, each text under a stable key ("gate.ask", "menu.play"). Scenes name the key (a Text's
// `textKey`), code asks `engine.strings().text("rating.later")`. A text the language lacks reads
// in English; a key English lacks reads as the key itself, with one error line. A table that
// cannot be read is reported once, naming its file and line, and English stands in for it.
// The engine owns one; it reads the files when a text is first asked for.
class StringTable {
 public:
  explicit StringTable(Log& log) : log_(log) {}

  // Where the tables are (content/strings/); forgets what was read from elsewhere.
  void setFolder(std::filesystem::path stringsDir);

  const LanguageList& languages();
  // Makes `code` the language in use; false (and nothing changes) when the game has no such
  // language.
  bool use(const std::string& code);
  // The code of the language in use: "en", "de", "pt_BR".
  const std::string& language() const { return language_; }

  const std::string& text(const std::string& key);
  // The text with its named blanks filled: "How much is {a} + {b}?" with {{"a", "24"}, ...}.
  std::string format(const std::string& key,
                     const std::vector<std::pair<std::string, std::string>>& values);
  // Blanks filled in any text, for a caller that holds one already.
  static std::string fill(std::string text,
                          const std::vector<std::pair<std::string, std::string>>& values);

 private:
  using Table = std::map<std::string, std::string>;
  void readListOnce();
  const Table& table(const std::string& code);

  Log& log_;
  std::filesystem::path folder_;
  bool listRead_ = false;
  LanguageList list_;
  std::string language_ = LanguageList::kSource;
  std::map<std::string, Table> tables_;  // by language code, read on first use
  std::set<std::string> unknownKeysLogged_;
};

}  // namespace fz
