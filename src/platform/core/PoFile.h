#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fz {

// One translated text of a gettext PO file: its stable key (the entry's msgctxt), the English
// it translates (msgid) and the translation (msgstr; empty where none was written yet).
struct PoEntry {
  std::string key;
  std::string english;
  std::string translation;
  int line = 0;        // where the entry starts, for messages
  bool fuzzy = false;  // "#, fuzzy": a guess that gettext itself would not show either
};

// A gettext PO file as the game writes its strings tables (content/strings/<code>.po): one entry
// per text, keyed by msgctxt. The game reads the files itself rather than through libintl: the
// runtime needs only this subset of the format (comments, msgctxt/msgid/msgstr with continued
// lines and C escapes), the browser build has no libintl, and the language changes while the
// game runs, which gettext's process-wide locale does not suit. Translators' tools (poedit,
// msgfmt, msgmerge) read and write the same files.
class PoFile {
 public:
  std::vector<PoEntry> entries;
  // Empty when the whole file was read; else "line N: why", and `entries` is empty.
  std::string error;

  static PoFile parse(std::string_view text);
  // "cannot read FILE" when the file is not there or not readable.
  static PoFile read(const std::filesystem::path& file);
};

}  // namespace fz
