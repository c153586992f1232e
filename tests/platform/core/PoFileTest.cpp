// The strings tables are PO files a translator's tool writes: the reader takes what such tools
// write (comments, continued lines, escapes, the header, fuzzy guesses) and names the line of
// anything else.
#include <gtest/gtest.h>

#include "platform/core/PoFile.h"

namespace {

// The text is a raw string, so the parser itself meets the backslashes. Four entries come out of
// it: the header, which has an empty msgid and no msgctxt, and the "#~" entry are both left out.
TEST(PoFile, ReadsEntriesAsTranslatorsToolsWriteThem) {
  const auto file = fz::PoFile::parse(R"(# Fizzy Lab's texts
msgid ""
msgstr ""
"Language: de\n"
"Content-Type: text/plain; charset=UTF-8\n"

#. Under the music switch.
#: content/scenes/0-menu.json
msgctxt "switch.music"
msgid "Music"
msgstr "Musik"

msgctxt "privacy.ads"
msgid ""
"Every ad is marked \"Test ad\", "
"and opens nothing."
msgstr ""
"Jede Werbung ist als \"Test\" markiert,\n"
"\tund öffnet nichts \\ gar nichts."

#, fuzzy
msgctxt "rating.later"
msgid "Later"
msgstr "Spaeter"

msgctxt "menu.play"
msgid "Play"
msgstr ""

#~ msgctxt "old.key"
#~ msgid "Gone"
#~ msgstr "Weg"
)");
  ASSERT_EQ(file.error, "");
  ASSERT_EQ(file.entries.size(), 4u);
  EXPECT_EQ(file.entries[0].key, "switch.music");
  EXPECT_EQ(file.entries[0].translation, "Musik");
  EXPECT_EQ(file.entries[0].line, 9);
  // Continued strings are joined with nothing between them, so the space after the comma comes
  // from the first piece.
  EXPECT_EQ(file.entries[1].english, "Every ad is marked \"Test ad\", and opens nothing.");
  EXPECT_EQ(file.entries[1].translation,
            "Jede Werbung ist als \"Test\" markiert,\n\tund öffnet nichts \\ gar nichts.");
  EXPECT_FALSE(file.entries[1].fuzzy);
  // The "#, fuzzy" comment marks the entry that follows it. The reader keeps the guess and its
  // flag and leaves it to the caller whether to show it.
  EXPECT_TRUE(file.entries[2].fuzzy);
  // An untranslated text stays in the list with an empty translation and is no error.
  EXPECT_EQ(file.entries[3].translation, "");
}

struct BrokenCase {
  const char* name;
  const char* text;
  const char* error;
};

// gtest finds this by its name and prints the case's name when a test fails, instead of the
// struct's raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.name;
}

class BrokenPoFile : public testing::TestWithParam<BrokenCase> {};

// One fault refuses the whole file: in KeyTwice the first entry is sound, yet no entries are
// returned.
TEST_P(BrokenPoFile, IsRefusedNamingTheLine) {
  const auto file = fz::PoFile::parse(GetParam().text);
  EXPECT_EQ(file.error, GetParam().error);
  EXPECT_TRUE(file.entries.empty());
}

const BrokenCase brokenCases[] = {
    {"NoMsgstr", "msgctxt \"a\"\nmsgid \"A\"\n\nmsgctxt \"b\"\nmsgid \"B\"\nmsgstr \"\"\n",
     "line 1: the entry has no msgstr"},
    {"NoKey", "msgid \"Play\"\nmsgstr \"Jugar\"\n",
     "line 1: the entry has no msgctxt: every text needs a key"},
    {"KeyTwice",
     "msgctxt \"a\"\nmsgid \"A\"\nmsgstr \"\"\n\nmsgctxt \"a\"\nmsgid \"B\"\nmsgstr \"\"\n",
     "line 5: the key \"a\" is given twice"},
    {"UnknownEscape", "msgctxt \"a\"\nmsgid \"A\"\nmsgstr \"x\\qy\"\n",
     "line 3: unknown escape \\q"},
    {"UnclosedString", "msgctxt \"a\"\nmsgid \"A\nmsgstr \"\"\n",
     "line 2: expected a string in double quotes"},
    {"BareQuoteInside", "msgctxt \"a\"\nmsgid \"say \"hi\"\"\nmsgstr \"\"\n",
     "line 2: a double quote inside a string must be written \\\""},
    {"LoneBackslash", "msgctxt \"a\"\nmsgid \"A\\\"\nmsgstr \"\"\n",
     "line 2: the string ends in a lone backslash"},
    {"StrayString", "\"floating\"\n", "line 1: a string outside any msgctxt, msgid or msgstr"},
    {"UnknownKeyword", "msgctxt \"a\"\nmsgid \"A\"\nmsgtxt \"\"\n",
     "line 3: unknown line \"msgtxt\" (expected msgctxt, msgid or msgstr)"},
    {"Plural", "msgctxt \"a\"\nmsgid \"A\"\nmsgid_plural \"As\"\nmsgstr[0] \"\"\n",
     "line 3: plural forms are not used by the game's texts"},
    {"MsgstrFirst", "msgstr \"x\"\n", "line 1: msgstr without its msgid"},
};

INSTANTIATE_TEST_SUITE_P(EveryWay, BrokenPoFile, testing::ValuesIn(brokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With no text to point into, the error gives the path in place of a line number.
TEST(PoFile, AMissingFileSaysWhich) {
  EXPECT_EQ(fz::PoFile::read("/nonexistent/de.po").error, "cannot read /nonexistent/de.po");
}

}  // namespace
