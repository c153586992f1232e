// Every text in the language in use, English where a language lacks one, and the family's
// language found among the system's preferred ones.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/StringTable.h"
#include "platform/core/Trace.h"
#include "support/RunProgram.h"

namespace {

using testing_support::TempDir;

// Follows the rules that the last test here checks: English comes first, and codes and numbers are
// unique. The numbers may have gaps.
const char* kLanguages = R"({"languages": [
  {"code": "en", "name": "English", "number": 1},
  {"code": "de", "name": "Deutsch", "number": 4},
  {"code": "pt_BR", "name": "Português", "number": 5}]})";

// Builds one PO entry of three lines and a blank, with one more line in front when fuzzy. The
// arguments go in unescaped, so they must hold no quotes or backslashes.
std::string entry(const std::string& key, const std::string& english,
                  const std::string& translation, bool fuzzy = false) {
  return std::string(fuzzy ? "#, fuzzy\n" : "") + "msgctxt \"" + key + "\"\nmsgid \"" + english +
         "\"\nmsgstr \"" + translation + "\"\n\n";
}

class Tables : public testing::Test {
 protected:
  // The files must be written before setFolder, which makes the table read from that folder. The
  // stream is set before it too, so that a problem found while reading lands in errors.
  Tables() {
    dir.write("languages.json", kLanguages);
    // The translations in en.po are empty: English texts come from the msgid.
    dir.write("en.po", entry("menu.play", "Play", "") + entry("rating.later", "Later", "") +
                           entry("gate.question", "How much is {a} + {b}?", "") +
                           entry("pause.home", "Home", ""));
    // German leaves out rating.later and has only a fuzzy pause.home, one for each way of falling
    // back to English.
    dir.write("de.po",
              entry("menu.play", "Play", "Los!") +
                  entry("gate.question", "How much is {a} + {b}?", "Wie viel ist {a} + {b}?") +
                  entry("pause.home", "Home", "Start", /*fuzzy=*/true));
    log.setStream(&errors);
    strings.setFolder(dir.path());
  }
  // Members are built in this order, and log needs trace just as strings needs log, so the order
  // must stay.
  TempDir dir{"fizzy-strings"};
  fz::Trace trace;
  fz::Log log{trace};
  std::ostringstream errors;
  fz::StringTable strings{log};
};

// Falling back to English is normal and logs nothing, and neither does asking for an unknown
// language, which returns false and leaves the current one in use.
TEST_F(Tables, TheLanguageInUseWithEnglishWhereItHasNoText) {
  EXPECT_EQ(strings.text("menu.play"), "Play");
  ASSERT_TRUE(strings.use("de"));
  EXPECT_EQ(strings.language(), "de");
  EXPECT_EQ(strings.text("menu.play"), "Los!");
  EXPECT_EQ(strings.text("rating.later"), "Later");  // not translated yet
  EXPECT_EQ(strings.text("pause.home"), "Home");     // a guess is not shown
  EXPECT_EQ(strings.format("gate.question", {{"a", "24"}, {"b", "37"}}), "Wie viel ist 24 + 37?");
  EXPECT_FALSE(strings.use("xx"));
  EXPECT_EQ(strings.language(), "de");
  EXPECT_EQ(errors.str(), "");
}

// The same key is asked for twice, but the error is logged for the first time only, so a text
// drawn again and again cannot flood the log.
TEST_F(Tables, AnUnknownKeyReadsAsItselfWithOneErrorLine) {
  EXPECT_EQ(strings.text("menu.pley"), "menu.pley");
  EXPECT_EQ(strings.text("menu.pley"), "menu.pley");
  EXPECT_EQ(errors.str(), "error: no text for the key \"menu.pley\" in strings/en.po\n");
}

TEST_F(Tables, ABrokenTableIsNamedOnceAndEnglishStandsIn) {
  dir.write("de.po",
            entry("menu.play", "Play", "Los!") + "msgctxt \"x\"\nmsgid \"X\"\nmsgstr \"\\q\"\n");
  // The fixture has already set this folder; setting it again makes the rewritten file count.
  strings.setFolder(dir.path());
  // The language can still be chosen, but none of its table is used: even "Los!", which stands
  // before the fault, reads as "Play".
  ASSERT_TRUE(strings.use("de"));
  EXPECT_EQ(strings.text("menu.play"), "Play");
  EXPECT_EQ(strings.text("rating.later"), "Later");
  EXPECT_EQ(errors.str(),
            "error: strings/de.po: line 7: unknown escape \\q; its texts read in English\n");
}

TEST_F(Tables, WithoutTheListOfLanguagesTheGameSpeaksEnglish) {
  // This one entry lacks a name and a number, so the list is refused and German cannot be chosen
  // although de.po is there.
  dir.write("languages.json", "{\"languages\": [{\"code\": \"de\"}]}");
  strings.setFolder(dir.path());
  EXPECT_FALSE(strings.use("de"));
  EXPECT_EQ(strings.text("menu.play"), "Play");
  EXPECT_NE(errors.str().find("strings/languages.json: language 1: needs a \"code\", a \"name\""),
            std::string::npos)
      << errors.str();
}

// Filling is a single pass: the value put in for {n} is itself "{sum}" and stays as it is, while
// the {sum} of the text becomes 2. Values without a blank are ignored.
TEST(StringTable, BlanksAreFilledWhereverTheyStand) {
  EXPECT_EQ(fz::StringTable::fill("{n} + {n} = {sum}", {{"n", "{sum}"}, {"sum", "2"}}),
            "{sum} + {sum} = 2");
  EXPECT_EQ(fz::StringTable::fill("no blank", {{"n", "1"}}), "no blank");
}

struct LocaleCase {
  std::vector<std::string> preferred;
  const char* chosen;  // nullptr: none of the game's
};

// Preferences are tried in order, and for each one the region, encoding and "@" suffix may differ
// from the game's code, as may case and hyphens. So "pt_PT.UTF-8" finds pt_BR, and "fr_FR@euro"
// finds nothing and lets "de" win. "C" and "POSIX" name no language.
TEST(LanguageList, TheFirstPreferredLanguageTheGameHasWins) {
  std::vector<std::string> problems;
  TempDir dir{"fizzy-languages"};
  dir.write("languages.json", kLanguages);
  const auto list = fz::LanguageList::read(dir.path(), problems);
  ASSERT_TRUE(problems.empty());
  const LocaleCase cases[] = {
      {{"de_AT"}, "de"},
      {{"de-CH", "en"}, "de"},
      {{"pt_PT.UTF-8"}, "pt_BR"},  // the one Portuguese the game has
      {{"pt-br"}, "pt_BR"},
      {{"C", "POSIX", "C.UTF-8"}, nullptr},
      {{"xx", "ja_JP", "en_GB"}, "en"},
      {{"fr_FR@euro", "de"}, "de"},
      {{}, nullptr},
  };
  for (const auto& c : cases) {
    const fz::Language* found = list.match(c.preferred);
    // front() must not be called on an empty list, which is one of the cases.
    const std::string said = c.preferred.empty() ? "(none)" : c.preferred.front();
    if (!c.chosen)
      EXPECT_EQ(found, nullptr) << said;
    else
      EXPECT_TRUE(found && found->code == c.chosen)
          << said << " -> " << (found ? found->code : "none");
  }
}

// Whatever the fault, the result is a list of English alone, so the game still has a language to
// run in.
TEST(LanguageList, AListThatCannotServeIsRefusedWhole) {
  // The list is stricter than the matching above: "pt-br" is accepted from the system, but "pt-BR"
  // is refused as a code in the file.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"languages": [{"code": "de", "name": "Deutsch", "number": 4}]})",
       "English (\"en\"), the source of every table, must come first"},
      {R"({"languages": [{"code": "en", "name": "English", "number": 1},
                         {"code": "de", "name": "Deutsch", "number": 1}]})",
       "number 1 must be 1 or more and belong to no other language"},
      {R"({"languages": [{"code": "en", "name": "English", "number": 1},
                         {"code": "en", "name": "English", "number": 2}]})",
       "\"en\" is listed twice"},
      {R"({"languages": [{"code": "en", "name": "English", "number": 1},
                         {"code": "pt-BR", "name": "Português", "number": 5}]})",
       "\"pt-BR\" is no language code (such as de, pt_BR)"},
      {"not json", "expected {\"languages\""},
  };
  for (const auto& [text, why] : cases) {
    TempDir dir{"fizzy-languages"};
    dir.write("languages.json", text);
    std::vector<std::string> problems;
    const auto list = fz::LanguageList::read(dir.path(), problems);
    std::string all;
    // The reasons are joined and searched, so a case passes even when its list gives rise to
    // further problems.
    for (const auto& p : problems) all += p + "\n";
    EXPECT_NE(all.find(why), std::string::npos) << all;
    EXPECT_EQ(list.codes(), "en");
  }
}

}  // namespace
