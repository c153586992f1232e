/*
 * Turns the text of a PO file into keyed entries, or into a single error with its line number.
 * PoParser takes one trimmed line at a time: a keyword opens a field, string lines extend it, and
 * field_ remembers which one is open. An entry is checked and stored only when the next one
 * begins, a flag line follows it or the text ends. The first error stops the reading.
 */
#include "platform/core/PoFile.h"

#include <fstream>
#include <set>
#include <sstream>

namespace fz {

namespace {

// A quoted PO string ("a \"b\"\n") without its quotes, its escapes read; false with `why` set
// when it is no such string.
bool unquote(std::string_view quoted, std::string& out, std::string& why) {
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') {
    why = "expected a string in double quotes";
    return false;
  }
  out.clear();
  for (size_t i = 1; i + 1 < quoted.size(); ++i) {
    char c = quoted[i];
    if (c == '"') {
      why = "a double quote inside a string must be written \\\"";
      return false;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    // The character after this backslash would be the closing quote: in "a\" the backslash escapes
    // nothing inside the string.
    if (i + 2 >= quoted.size()) {
      why = "the string ends in a lone backslash";
      return false;
    }
    switch (c = quoted[++i]) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        why = std::string("unknown escape \\") + c;
        return false;
    }
  }
  return true;
}

// Carriage returns go too, so files with Windows line ends read the same.
std::string_view trimmed(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Reads the file line by line into entries; each keyword starts a field that following string
// lines continue.
class PoParser {
 public:
  PoFile run(std::string_view text) {
    std::istringstream lines{std::string(text)};
    std::string raw;
    while (ok() && std::getline(lines, raw)) {
      ++lineNumber_;
      line(trimmed(raw));
    }
    // No later keyword closes the last entry, so the end of the text must.
    if (ok()) finishEntry();
    if (!ok()) {
      // A failed parse hands back no partial list, only the error.
      file_.entries.clear();
      file_.error = "line " + std::to_string(errorLine_) + ": " + error_;
    }
    return std::move(file_);
  }

 private:
  enum class Field { None, Context, Id, Str };

  bool ok() const { return error_.empty(); }
  void fail(std::string why) {
    error_ = std::move(why);
    errorLine_ = lineNumber_;
  }

  void line(std::string_view s) {
    if (s.empty()) return;
    if (s.rfind("#~", 0) == 0) return;  // an obsolete entry msgmerge kept
    if (s.front() == '#') {
      // Flags belong to the entry that follows them.
      if (s.rfind("#,", 0) == 0) {
        // Once the entry is closed, a string line after the flag is an error and no longer extends
        // the msgstr above.
        if (field_ == Field::Str) finishEntry();
        // Kept until startField opens the next entry; blank lines and plain comments in between do
        // not clear it.
        if (s.find("fuzzy") != std::string_view::npos) fuzzyNext_ = true;
      }
      return;
    }
    if (s.front() == '"') return continueField(s);
    const size_t space = s.find_first_of(" \t");
    const std::string_view keyword = s.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? "" : trimmed(s.substr(space));
    if (keyword == "msgctxt") return startField(Field::Context, rest);
    if (keyword == "msgid") return startField(Field::Id, rest);
    if (keyword == "msgstr") return startField(Field::Str, rest);
    if (keyword == "msgid_plural" || keyword.rfind("msgstr[", 0) == 0)
      return fail("plural forms are not used by the game's texts");
    fail("unknown line \"" + std::string(keyword) + "\" (expected msgctxt, msgid or msgstr)");
  }

  void startField(Field field, std::string_view quoted) {
    // msgctxt begins an entry wherever it stands; msgid does so only when no msgctxt came just
    // before it, as in the file's header.
    const bool newEntry =
        field == Field::Context || (field == Field::Id && field_ != Field::Context);
    if (newEntry) finishEntry();
    if (!ok()) return;
    if (field == Field::Id && field_ != Field::None && field_ != Field::Context)
      return fail("msgid without the msgstr of the entry before");
    if (field == Field::Str && field_ != Field::Id) return fail("msgstr without its msgid");
    if (field == Field::Context || field_ == Field::None) {
      entry_ = PoEntry{};
      // The first keyword's line, which finishEntry reports for faults it can notice only later.
      entry_.line = lineNumber_;
      entry_.fuzzy = fuzzyNext_;
      fuzzyNext_ = false;
    }
    // Must be set before append, which picks the string to write to from field_.
    field_ = field;
    // field_ soon moves on to msgid and msgstr, so this remembers for finishEntry that a msgctxt
    // was seen.
    hasContext_ = hasContext_ || field == Field::Context;
    // The keyword's own string starts the value and later lines add to it: msgstr "" followed by
    // "Good " and "night" gives "Good night", with no break put in between.
    append(quoted, /*replace=*/true);
  }

  void continueField(std::string_view quoted) {
    if (field_ == Field::None) return fail("a string outside any msgctxt, msgid or msgstr");
    append(quoted, /*replace=*/false);
  }

  void append(std::string_view quoted, bool replace) {
    std::string part, why;
    if (!unquote(quoted, part, why)) return fail(why);
    std::string& target = field_ == Field::Context ? entry_.key
                          : field_ == Field::Id    ? entry_.english
                                                   : entry_.translation;
    if (replace) target.clear();
    target += part;
  }

  void finishEntry() {
    if (field_ == Field::None) return;
    if (field_ != Field::Str) {
      // Set by hand instead of through fail, which would report the line being read now, often
      // that of the next entry.
      errorLine_ = entry_.line;
      error_ = "the entry has no msgstr";
      return;
    }
    // The header has no msgctxt and an empty msgid. It passes without a key and is dropped, not
    // stored.
    const bool header = !hasContext_ && entry_.english.empty();
    if (!header) {
      // An empty msgctxt counts as none, since the key would be empty.
      if (!hasContext_ || entry_.key.empty()) {
        errorLine_ = entry_.line;
        error_ = "the entry has no msgctxt: every text needs a key";
        return;
      }
      if (!keys_.insert(entry_.key).second) {
        errorLine_ = entry_.line;
        error_ = "the key \"" + entry_.key + "\" is given twice";
        return;
      }
      file_.entries.push_back(std::move(entry_));
    }
    entry_ = PoEntry{};
    field_ = Field::None;
    // Left set, it would let a later entry without a msgctxt pass for one that has it.
    hasContext_ = false;
  }

  PoFile file_;
  PoEntry entry_;
  Field field_ = Field::None;
  bool hasContext_ = false;
  bool fuzzyNext_ = false;
  std::set<std::string> keys_;
  int lineNumber_ = 0;
  int errorLine_ = 0;
  std::string error_;
};

}  // namespace

PoFile PoFile::parse(std::string_view text) {
  return PoParser().run(text);
}

PoFile PoFile::read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    PoFile missing;
    missing.error = "cannot read " + file.string();
    return missing;
  }
  std::stringstream buffer;
  // An empty file puts nothing in the buffer, and parse then returns no entries and no error.
  buffer << in.rdbuf();
  return parse(buffer.str());
}

}  // namespace fz
