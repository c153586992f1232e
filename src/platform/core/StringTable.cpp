/*
 * Turns a text key into the text shown, reading the language list and each language's table on
 * first need and caching them until the folder changes. A lookup tries the table in use, then the
 * source language's, then falls back to the key itself. Formatting passes the found text through
 * one replacement pass. Lookups return references into these caches, so they hold only until
 * setFolder is called.
 */
#include "platform/core/StringTable.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/PoFile.h"

namespace fz {

void StringTable::setFolder(std::filesystem::path stringsDir) {
  folder_ = std::move(stringsDir);
  // The language in use is kept, and is not checked against the new folder's list.
  listRead_ = false;
  tables_.clear();
  unknownKeysLogged_.clear();
}

void StringTable::readListOnce() {
  if (listRead_) return;
  listRead_ = true;
  std::vector<std::string> problems;
  list_ = LanguageList::read(folder_, problems);
  for (const auto& problem : problems) log_.error(problem);
}

const LanguageList& StringTable::languages() {
  readListOnce();
  return list_;
}

bool StringTable::use(const std::string& code) {
  if (!languages().find(code)) return false;
  language_ = code;
  return true;
}

// English keeps its msgid where its msgstr is empty; another language keeps only what it
// translated, so that the rest reads in English.
const StringTable::Table& StringTable::table(const std::string& code) {
  auto it = tables_.find(code);
  if (it != tables_.end()) return it->second;
  // The table is entered before the file is read, so a failed read stays cached as empty and is
  // not tried or logged again.
  Table& out = tables_[code];
  const std::string label = "strings/" + code + ".po";
  const PoFile file = PoFile::read(folder_ / (code + ".po"));
  if (!file.error.empty()) {
    log_.error(label + ": " + file.error +
               (code == LanguageList::kSource ? "" : "; its texts read in English"));
    return out;
  }
  const bool source = code == LanguageList::kSource;
  for (const PoEntry& entry : file.entries) {
    std::string shown = entry.fuzzy ? "" : entry.translation;
    if (shown.empty() && source) shown = entry.english;
    if (!shown.empty()) out[entry.key] = std::move(shown);
  }
  return out;
}

const std::string& StringTable::text(const std::string& key) {
  readListOnce();
  const Table& chosen = table(language_);
  if (auto it = chosen.find(key); it != chosen.end()) return it->second;
  // Loading this table may add to the map while `chosen` is held; std::map keeps references to its
  // other entries valid.
  const Table& english = table(LanguageList::kSource);
  if (auto it = english.find(key); it != english.end()) return it->second;
  if (unknownKeysLogged_.insert(key).second)
    log_.error("no text for the key \"" + key + "\" in strings/en.po");
  // The set's own copy is returned because the caller's key may be a temporary.
  return *unknownKeysLogged_.find(key);
}

std::string StringTable::format(const std::string& key,
                                const std::vector<std::pair<std::string, std::string>>& values) {
  return fill(text(key), values);
}

// One pass along the text, so that a value holding braces is never read as a blank.
std::string StringTable::fill(std::string text,
                              const std::vector<std::pair<std::string, std::string>>& values) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('{', at);
    const size_t close = open == std::string::npos ? open : text.find('}', open);
    // An opening brace with no closing one ends the search and the rest is copied as it stands:
    // with a = 2, "{a} + {b" gives "2 + {b".
    if (close == std::string::npos) break;
    out.append(text, at, open - at);
    const std::string name = text.substr(open + 1, close - open - 1);
    auto value = std::find_if(values.begin(), values.end(),
                              [&name](const auto& v) { return v.first == name; });
    if (value != values.end()) {
      out += value->second;
    } else {
      out.append(text, open, close - open + 1);
    }
    at = close + 1;
  }
  out.append(text, std::min(at, text.size()));
  return out;
}

}  // namespace fz
